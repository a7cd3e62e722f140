#pragma once

#include <cstdint>
#include <string_view>

#include "config/text_string.h"
#include "contacts/text_template.h"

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
    TemplateEnv templates;  // rebuilds a phone text when the matching number becomes current
    int8_t kind = 0;
    std::string_view text;  // the search text (typed in lower case in text mode)
    bool history_mode = false;
    // Gives accented letters their base letters; none: letters match as they are written.
    const platform::Collation* collation = nullptr;
};

// The characters of digit key d (0-9) in the active language.
const TextString& key_characters(const Language& language, int digit);

// Whether the record belongs to the search group. The number search also makes the matching
// number the record's current phone, keeping the old one to give back.
bool search_visible(ContactRecord& record, const SearchEnv& env);

}  // namespace kelvaro
