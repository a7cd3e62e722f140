#pragma once

#include <cstdint>

namespace kelvaro {

// Whether a lower-case letter is printed on digit key `digit` of a phone keypad in its alphabet:
// Latin (2 abc … 9 wxyz), Cyrillic (2 абвг … 9 ьэюя, with the Ukrainian ґ, є and і beside
// their Russian neighbours) or Greek (2 αβγ … 9 χψω). The search finds a name in any of these
// alphabets whatever the program's language.
bool on_keypad_key(int digit, uint32_t letter);

}  // namespace kelvaro
