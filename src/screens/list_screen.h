#pragma once

#include <cstdint>
#include <vector>

#include "config/text_string.h"

namespace kelvaro {

struct ContactRecord;
struct HistoryNode;
struct ScreenContext;
struct Surface;
struct TouchPoint;

// A row as the last redraw drew it, in list coordinates.
struct DrawnRow {
    TextString list_text;
    TextString phone_text;
    int32_t top = 0, bottom = 0;
    bool head = false;  // a letter head went before it
    bool selected = false;
};

// The contact list screen's own state.
struct ListScreen {
    uint8_t keypad_shown = 0;
    // The first and last rows the last redraw drew (its layout records them): touches test only
    // these. In history mode the entries are set, else the records.
    ContactRecord* first_drawn = nullptr;
    ContactRecord* last_drawn = nullptr;
    HistoryNode* first_drawn_entry = nullptr;
    HistoryNode* last_drawn_entry = nullptr;
    std::vector<DrawnRow> drawn_rows;
    int32_t drawn_head_top = -1;  // where the last redraw put the group head, -1 for nowhere
};

// Records the rows and the group head the next draw shows (the drawn_ fields).
void layout_list(ScreenContext& context, const Surface& target);
// The whole list screen: background, heads, rows, buttons and keypad.
void draw_list(ScreenContext& context, Surface& target);

// Finds the rows that lie on screen at the present scroll offset without drawing them.
void find_drawn_rows(ScreenContext& context);

// Makes the drawn row under the point current; none when no row is there.
void select_row(ScreenContext& context, int32_t x, int32_t y);

// Steps the current contact's phone: the preferred one first, then the others in order.
void change_phone(ScreenContext& context, bool backwards);

void list_touch_down(ScreenContext& context, TouchPoint point);
void list_touch_move(ScreenContext& context, TouchPoint point);
void list_touch_up(ScreenContext& context, TouchPoint point);

}  // namespace kelvaro
