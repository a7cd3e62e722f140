/*
 * Tells whether a letter is printed on a given keypad digit, using one table row per key in each
 * alphabet. The letter's code point range picks the alphabet, and the row's UTF-8 string is
 * decoded character by character and compared.
 */
#include "contacts/keypad_letters.h"

#include <string_view>

#include "config/utf8.h"

namespace kelvaro {

namespace {

// Keys 2 to 9.
constexpr std::string_view kLatin[] = {"abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"};
constexpr std::string_view kCyrillic[] = {"абвгґ", "деёєжз", "ийклі", "мноп",
                                          "рсту",  "фхцч",   "шщъы",  "ьэюя"};
constexpr std::string_view kGreek[] = {"αβγ", "δεζ", "ηθι", "κλμ", "νξο", "πρσς", "τυφ", "χψω"};

bool holds(std::string_view letters, uint32_t letter) {
    for (size_t pos = 0; pos < letters.size();)
        if (next_character(letters, pos) == letter) return true;
    return false;
}

}  // namespace

bool on_keypad_key(int digit, uint32_t letter) {
    // Keys outside 2 to 9 carry no letters. The digit then indexes the tables from 0.
    if (digit < 2 || digit > 9) return false;
    const size_t key = static_cast<size_t>(digit - 2);
    // The tables hold only lower-case letters, so an upper-case letter never matches.
    if (letter < 0x80) return holds(kLatin[key], letter);
    if (letter >= 0x0400 && letter < 0x0530) return holds(kCyrillic[key], letter);
    if (letter >= 0x0370 && letter < 0x0400) return holds(kGreek[key], letter);
    return false;
}

}  // namespace kelvaro
