#pragma once

#include <cstdint>

#include "contacts/groups.h"

namespace kelvaro {

struct ScreenContext;

// The group operations' view of the program, with the list's sizes from skin and settings.
GroupContext group_context(ScreenContext& context);

// Lays the list out again (after a change of group, search text or contacts).
int32_t lay_out_list(ScreenContext& context, bool keep_selection);

// Switches the list to a group and shows the list screen.
void select_group_kind(ScreenContext& context, int8_t kind, bool keep_selection);

// Makes the list screen the one in front: no finger, no list animation, the list's scroller.
void show_list(ScreenContext& context);

// Stops the list's flick and animated scroll when the screen in front scrolls with them.
void stop_list_animations(ScreenContext& context);

// The first screen after start-up and after the program hides, by Start_window.
void open_start_window(ScreenContext& context);

// The selectors' entry: their lists built, their scroller active, their screen in front.
// The group selector's selection follows the finger at once (tracking), except when it opens
// under the finger on the list's button.
void open_letter_selector(ScreenContext& context);
void open_group_selector(ScreenContext& context, bool by_categories, bool tracking = true);

}  // namespace kelvaro
