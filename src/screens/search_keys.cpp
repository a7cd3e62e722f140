/*
 * Turns keypad and keyboard input into the contact search: digits, multi-tap letters in text mode,
 * deletion, mode cycling, and long presses for "+" and for dropping the search. The typed text
 * lives in groups.name. After each change show_search sets the header, switches the list to the
 * mode's search group (or to the default group when the text is empty) and clears the current
 * contact. kTimerMultiTap joins repeated presses of one key, kTimerLongPress times a held key, and
 * their ticks end in long_press_tick and multi_tap_tick.
 */
#include "screens/search_keys.h"

#include "config/language.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "contacts/contact_model.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"

namespace kelvaro {

namespace {

// Time given to the multi-tap timer; pressing the same key again before it fires replaces the last
// letter.
constexpr int32_t kMultiTapPause = 1000;

const TextString& mode_caption(const Language& l, uint8_t mode) {
    // Any mode other than phone and text gets the name caption.
    return mode == kSearchPhone ? l.Group_phone : mode == kSearchText ? l.Group_text : l.Group_name;
}

void remove_last(TextString& text) {
    // Cuts back to the start of the last UTF-8 character, so a multi-byte character goes whole.
    if (!text.empty())
        text = text.view().substr(0, previous_character_start(text.view(), text.view().size()));
}

void append(TextString& text, uint32_t c) {
    std::string one;
    append_character(one, c);
    text.append(one.c_str());
}

void header_for(GroupState& g, const TextString& caption) {
    g.header = caption;
    g.header.append(": ");
    g.header.append(g.name);
}

void type_digit(ScreenContext& c, int32_t key) {
    GroupState& g = c.groups;
    SearchState& s = g.search;
    // Name and phone modes append the digit itself, except while plus is set by a long press;
    // show_search clears plus after each key.
    if (s.mode != kSearchText) {
        if (!s.plus) append(g.name, static_cast<uint32_t>('0' + key));
        return;
    }
    // Same key within the pause: the letter just typed is replaced. Otherwise tap_count becomes
    // -1, so the increment below starts it at 0.
    if (c.timers.running(kTimerMultiTap) && key == s.last_key) {
        remove_last(g.name);
    } else {
        s.tap_count = -1;
    }
    c.timers.start(kTimerMultiTap, kMultiTapPause);
    ++s.tap_count;
    const TextString& chars = key_characters(c.language, key);
    if (chars.empty()) return;
    // The text search compares in lower case; the typed text is kept that way.
    const std::string_view keys = chars.view();
    const size_t count = character_count(keys);
    size_t pos = 0;
    uint32_t typed = 0;
    // Example: with key characters "abc" and tap_count 4, 4 % 3 is 1, so the loop reads two
    // characters and types 'b'. The empty check above keeps count from being 0.
    for (size_t i = 0; i <= static_cast<size_t>(s.tap_count) % count; ++i)
        typed = next_character(keys, pos);
    append(g.name, fold_lower(typed));
}

// The list after the search text changed: the search group with its header, or the default
// group once the text is empty. No row is selected until the user touches one.
void show_search(ScreenContext& c, int32_t key) {
    GroupState& g = c.groups;
    SearchState& s = g.search;
    if (g.name.empty()) {
        select_group_kind(c, kGroupDefault, true);
        s.last_key = -1;
    } else {
        header_for(g, mode_caption(c.language, s.mode));
        s.last_key = key;
        // The search group kind is kGroupSearchName plus the mode, so the group kinds follow the
        // mode numbers.
        select_group_kind(c, static_cast<int8_t>(kGroupSearchName + s.mode), true);
    }
    c.contacts.current = nullptr;
    if (g.history_mode) g.current_entry = nullptr;
    s.plus = 0;
}

}  // namespace

void press_search_key(ScreenContext& c, int32_t key) {
    GroupState& g = c.groups;
    SearchState& s = g.search;
    // Coming from a group that is not a search, the text starts empty.
    if (g.kind < kGroupSearchName) g.name = "";
    if (key == kKeyClear) {
        // Clear acts only inside a search with text. It stops the multi-tap timer so the next
        // press starts a new letter.
        if (g.kind >= kGroupSearchName && !g.name.empty()) {
            c.timers.stop(kTimerMultiTap);
            remove_last(g.name);
        }
    } else if (key == kKeyMode) {
        // Cycles through three modes; with Joint_search the phone mode is skipped and text
        // follows.
        s.mode = static_cast<uint8_t>((s.mode + 1) % 3);
        if (c.settings.Joint_search && s.mode == kSearchPhone) s.mode = kSearchText;
    } else if (key >= 0 && key <= 9) {
        type_digit(c, key);
    }
    show_search(c, key);
}

namespace {

bool is_letter(uint32_t c) {
    // Setting bit 0x20 makes the ASCII test case-insensitive.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;  // Latin-1 and Extended A/B
    if (c >= 0x386 && c <= 0x3FF) return c != 0x387;             // Greek
    return c >= 0x400 && c <= 0x4FF;                              // Cyrillic
}

}  // namespace

bool type_search_letter(ScreenContext& c, uint32_t character) {
    if (!is_letter(character)) return false;
    GroupState& g = c.groups;
    SearchState& s = g.search;
    if (g.kind < kGroupSearchName) g.name = "";
    // A letter of a keyboard is text: the search goes on in text mode, no multi-tap.
    if (s.mode != kSearchText) {
        s.mode = kSearchText;
        if (g.kind >= kGroupSearchName) g.name = "";
    }
    // Stopping the multi-tap timer keeps the next keypad press from replacing this letter.
    c.timers.stop(kTimerMultiTap);
    append(g.name, fold_lower(character));
    show_search(c, -1);
    return true;
}

void drop_search(ScreenContext& c) {
    select_group_kind(c, kGroupDefault, false);
    c.groups.search.last_key = -1;
}

void track_search_key(ScreenContext& c, int32_t key) {
    // Only key 1 and clear have long presses.
    if (key != 1 && key != kKeyClear) {
        c.timers.stop(kTimerLongPress);
        return;
    }
    // A key still held does not restart a running timer.
    if (c.timers.running(kTimerLongPress)) return;
    c.groups.search.long_press_plus = key == 1;
    c.timers.start(kTimerLongPress, c.settings.Tap_delay);
}

void long_press_tick(ScreenContext& c) {
    c.timers.stop(kTimerLongPress);
    GroupState& g = c.groups;
    SearchState& s = g.search;
    const bool joint = c.settings.Joint_search != 0;
    if (!s.long_press_plus) {
        drop_search(c);
        return;
    }
    // "+" is typed only in phone mode, or in name mode with Joint_search on; otherwise the tick
    // does nothing more.
    if (!((joint && s.mode == kSearchName) || s.mode == kSearchPhone)) return;
    s.plus = 1;
    g.name = "+";
    header_for(g, joint ? c.language.Group_name : c.language.Group_phone);
    select_group_kind(c, joint ? kGroupSearchName : kGroupSearchPhone, false);
}

void multi_tap_tick(ScreenContext& c) {
    // The pause ends by the timer stopping, which is what type_digit checks through running().
    c.timers.stop(kTimerMultiTap);
}

}  // namespace kelvaro
