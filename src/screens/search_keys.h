#pragma once

#include <cstdint>

namespace kelvaro {

struct ScreenContext;

// Search keypad keys: 0-9 the digits, then clear and mode.
inline constexpr int32_t kKeyClear = 10;
inline constexpr int32_t kKeyMode = 11;

// Types a key into the search: a digit, a letter by multi-tap in text mode, a deleted character
// or the next mode. An emptied search gives the list back its default group.
void press_search_key(ScreenContext& context, int32_t key);

// A character typed on a keyboard: a letter (Latin with its accented forms, Greek, Cyrillic) goes
// on the text search in lower case, a search in another mode starting afresh. False, and nothing
// changes, for any other character.
bool type_search_letter(ScreenContext& context, uint32_t character);

// Ends a running search: the list gets its default group back, the first row current.
void drop_search(ScreenContext& context);

// The finger is on this key: holding key 1 types "+", holding clear drops the whole search.
// Any other key (or none) stops the long press.
void track_search_key(ScreenContext& context, int32_t key);

// The ticks of the long press (190) and of the multi-tap pause (200).
void long_press_tick(ScreenContext& context);
void multi_tap_tick(ScreenContext& context);

}  // namespace kelvaro
