#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelvaro::platform {

// The alphabetical order of one language, letter case ignored: Latin first, then Cyrillic, then
// Greek, then the other scripts; accented letters beside their base letters. Texts are UTF-8.
// Safe to use from several threads.
class Collation {
public:
    virtual ~Collation() = default;

    // Appends the text's sort key to `out`: bytes other than 0 whose order under memcmp (a key
    // that is the start of another sorting first) is the texts' order; equal texts give equal
    // keys.
    virtual void append_sort_key(std::string_view text, std::string& out) const = 0;
    // Negative, 0 or positive as a sorts before, with or after b.
    virtual int compare(std::string_view a, std::string_view b) const = 0;

    // The alphabetic index the list heads come from: the number of the head a text files under,
    // from 0 in the heads' order, and its caption ("A", "Я", "Ω", or "…" for texts before the
    // first letter or in a script without heads).
    virtual int32_t head_of(std::string_view text) const = 0;
    virtual std::string_view head_label(int32_t head) const = 0;

    // The lower-case letter a character is written as without its marks: "o" for "Ö", "l" for
    // "Ł", "е" for "Ё", "α" for "Ά"; any other character lower-cased.
    virtual uint32_t base_letter(uint32_t character) const = 0;
};

// Makes the collation of a language.
class Collations {
public:
    virtual ~Collations() = default;

    // The order of `language` (a language code: "en", "ru"); the common order of all languages
    // for a code it does not know, none when no order can be made at all.
    virtual std::unique_ptr<Collation> open(std::string_view language) const = 0;
};

}  // namespace kelvaro::platform
