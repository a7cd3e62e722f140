#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/text_string.h"

namespace kelvaro {

struct ContactRecord;
struct Language;
struct Settings;
namespace platform {
class Collation;
}

enum SearchMode : uint8_t { kSearchName = 0, kSearchPhone = 1, kSearchText = 2 };

// The search keypad's typing state; the typed text is the group name of the search group.
struct SearchState {
    uint8_t mode = kSearchName;   // kept when a search ends
    int32_t last_key = -1;        // the last key typed, -1 after the search was emptied
    int32_t tap_count = -1;       // multi-tap position of the last key, -1 for a new key
    uint8_t long_press_plus = 0;  // the running long press is key 1's ("+"), else the clear key's
    uint8_t plus = 0;  // "+" was just typed by a long press: that key's release types nothing
};

// What the visible test of the search kinds reads.
struct SearchEnv {
    const Language& language;
    const Settings& settings;
    int8_t kind = 0;
    std::string_view text;  // the search text (typed in lower case in text mode)
    bool history_mode = false;
    // Gives accented letters their base letters; none: letters match as they are written.
    const platform::Collation* collation = nullptr;
};

// The characters of digit key d (0-9) in the active language.
const TextString& key_characters(const Language& language, int digit);

// The visible test of the search kinds for one layout, which tests every record: what the
// typed text is looked for as (its base letters), and each character's keys and base letter,
// are worked out once rather than per record and character.
class SearchMatcher {
public:
    // Whether the record belongs to the search group. The number search also makes the matching
    // number the record's current phone, keeping the old one to give back.
    bool visible(ContactRecord& record, const SearchEnv& env);

private:
    // A character's base letter in UTF-8; length 0 until worked out.
    struct Folded {
        uint8_t length = 0;
        char bytes[4] = {};
    };

    void prepare(const SearchEnv& env);
    uint16_t keys_of(uint32_t character);
    // The character's base letter, worked out once for characters below the table's end.
    const Folded& folded(uint32_t character);
    // Writes the character's base letter (at most four bytes) and returns the end.
    char* write_folded(char* out, uint32_t character);
    bool name_matches(const ContactRecord& record, std::string_view typed);
    bool number_matches(ContactRecord& record, const SearchEnv& env);
    bool text_matches(const ContactRecord& record);
    int ascii_base_at(const char*& p);
    bool lead_starts_none(unsigned char lead);
    bool holds(const char*& text);
    bool holds_folded(const char*& text);

    const Language* language_ = nullptr;
    const platform::Collation* collation_ = nullptr;
    std::vector<uint16_t> keys_;    // by character below the table's end: a bit per key
    std::vector<Folded> folded_;    // by character below the table's end
    Folded worked_out_;             // the last one worked out for a character beyond it
    char ascii_folded_[0x80] = {};  // ASCII characters' base letters
    bool ascii_in_place_ = true;    // each of them one byte, written from ascii_folded_
    std::string typed_;             // the text `wanted_` was made from
    std::string wanted_;            // the typed text's base letters (text search)
    bool wanted_ready_ = false;
    bool wanted_ascii_ = false;  // the typed text's base letters are ASCII
    // For an ASCII typed text, by byte: whether a match can start at it; two-byte characters'
    // lead bytes are looked at when first met.
    enum : uint8_t { kMayStart, kNoStart, kLeadNotLookedAt };
    uint8_t no_start_[0x100] = {};
    std::string field_;   // room for a field's base letters (text search), grown as needed
    std::string digits_;  // a phone's digits (number search)
};

// Whether the record belongs to the search group (one record; a layout keeps a SearchMatcher).
bool search_visible(ContactRecord& record, const SearchEnv& env);

}  // namespace kelvaro
