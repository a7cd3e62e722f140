#include <algorithm>
#include <vector>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "config/wrapping.h"
#include "contacts/contact_model.h"
#include "screens/list_rows.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/scrolling.h"
#include "screens/search_keys.h"
#include "screens/selector.h"
#include "skin/skin_data.h"

namespace kelvaro {

namespace {

// A selectable row in list or selector coordinates, and what it selects.
struct KeyRow {
    int32_t top = 0, bottom = 0;
    ContactRecord* record = nullptr;
    HistoryNode* entry = nullptr;
};

// The band of the screen in which a row counts as fully visible, at the offset the view has when
// a running animated scroll has ended (a quick second press goes on from there).
struct View {
    int64_t offset = 0;
    int64_t top = 0, bottom = 0;  // bottom exclusive

    bool shows(const KeyRow& row) const {
        return row.top + offset >= top && row.bottom + offset < bottom;
    }
};

View view_of(const ScreenContext& c, const ScrollArea& scroll, int64_t top, int64_t bottom) {
    int64_t offset = scroll.offset;
    if (c.timers.running(kTimerScrollTo)) offset += c.screens.touch.scroll_target;
    return {offset, top, bottom};
}

// Steps from the selected row to its neighbour. Nothing selected: the middle (list) or the first
// (selectors) of the fully visible rows. The new row scrolls into view by the distance between the
// two rows (animated, adding to a running animation); when the old row was out of view too, by what
// it takes to show the new one. Returns the new row's index, or -1 when the selection stays.
int32_t step_row(ScreenContext& c, const std::vector<KeyRow>& rows, int32_t selected, bool down,
                 const View& view, bool middle_fallback) {
    if (rows.empty()) return -1;
    if (selected < 0 || selected >= static_cast<int32_t>(rows.size())) {
        std::vector<int32_t> shown;
        for (int32_t i = 0; i < static_cast<int32_t>(rows.size()); ++i)
            if (view.shows(rows[i])) shown.push_back(i);
        if (shown.empty()) return -1;
        return middle_fallback ? shown[shown.size() / 2] : shown.front();
    }
    const int32_t next = selected + (down ? 1 : -1);
    if (next < 0 || next >= static_cast<int32_t>(rows.size())) return -1;
    const KeyRow& from = rows[selected];
    const KeyRow& to = rows[next];
    if (view.shows(to)) return next;
    int64_t distance = static_cast<int64_t>(from.top) - to.top;
    if (!view.shows(from)) {
        distance =
            down ? view.bottom - 1 - (to.bottom + view.offset) : view.top - (to.top + view.offset);
    }
    scroll_by(c, wrap32(distance));
    return next;
}

// The list's visible rows in order, and the index of the current one (-1 for none).
std::vector<KeyRow> list_rows(ScreenContext& c, int32_t& selected) {
    GroupState& g = c.groups;
    std::vector<KeyRow> rows;
    selected = -1;
    for (ContactRecord* r = g.cursor.first(); r; r = g.cursor.next()) {
        if (!r->visible) continue;
        HistoryNode* entry = g.cursor.current_entry;
        KeyRow row;
        row.record = r;
        if (g.history_mode) {
            if (!entry) continue;
            row.entry = entry;
            row.top = entry->row_top;
            row.bottom = entry->row_bottom;
            if (entry == g.current_entry) selected = static_cast<int32_t>(rows.size());
        } else {
            row.top = r->row_top;
            row.bottom = r->row_bottom;
            if (r == c.contacts.current) selected = static_cast<int32_t>(rows.size());
        }
        rows.push_back(row);
    }
    return rows;
}

bool step_list(ScreenContext& c, bool down) {
    c.timers.stop(kTimerFlick);
    int32_t selected = -1;
    const std::vector<KeyRow> rows = list_rows(c, selected);
    // The list's spaces above and below its rows hold the skin's button bars, and the search
    // keypad covers the rows behind it: rows there are out of view.
    const Settings& s = c.settings;
    const int64_t top = s.ContactList_top_space;
    int64_t bottom = static_cast<int64_t>(c.area.h) - s.ContactList_bottom_space;
    if (c.screens.list.keypad_shown)
        bottom = std::min<int64_t>(bottom, c.skin.ContactList_keyboard.rect.top);
    const View view = view_of(c, c.groups.list, top, bottom);
    const int32_t next = step_row(c, rows, selected, down, view, true);
    if (next < 0) return false;
    make_row_current(c, rows[next].record, rows[next].entry);
    return true;
}

bool step_selector(ScreenContext& c, bool down) {
    const SelectorView shown = selector_view(c.screens.state, c.screens.selector, c.groups);
    if (!shown.list) return false;
    c.timers.stop(kTimerFlick);
    std::vector<KeyRow> rows;
    for (const SelectorItem& item : shown.list->items) rows.push_back({item.top, item.bottom});
    const int32_t next = step_row(c, rows, shown.list->selected, down,
                                  view_of(c, *shown.scroll, 0, c.area.h), false);
    if (next < 0) return false;
    shown.list->selected = next;
    return true;
}

bool is_up_or_down(uint32_t key) {
    return key == platform::kKeyUp || key == platform::kKeyDown;
}

}  // namespace

bool list_key_down(ScreenContext& c, uint32_t key) {
    bool acted = false;
    if (is_up_or_down(key)) acted = step_list(c, key == platform::kKeyDown);
    if (!c.timers.running(kTimerLongPress)) {
        if (key == platform::kKeyPlus) {
            track_search_key(c, 1);
        } else if (bound_to(c.settings.ContactList_keyboard_key_clear_char, key)) {
            track_search_key(c, kKeyClear);
        }
    }
    return acted;
}

bool selector_key_down(ScreenContext& c, uint32_t key) {
    return is_up_or_down(key) && step_selector(c, key == platform::kKeyDown);
}

bool letter_key_down(ScreenContext& c, uint32_t key) {
    if (key < platform::kKeyLeft || key > platform::kKeyDown) return false;
    GroupState& g = c.groups;
    SelectorList& cells = g.letter_list;
    const auto count = static_cast<int32_t>(cells.items.size());
    c.touch().tracking = 1;
    if (count == 0) return true;
    if (cells.selected < 0 || cells.selected >= count) {
        cells.selected = 0;
        g.letters.offset = 0;
        return true;
    }
    const int32_t row = g.letter_columns > 0 ? g.letter_columns : 1;
    int64_t next = cells.selected;
    if (key == platform::kKeyRight) next += 1;
    if (key == platform::kKeyLeft) next -= 1;
    if (key == platform::kKeyDown) next += row;
    if (key == platform::kKeyUp) next -= row;
    cells.selected = static_cast<int32_t>(std::clamp<int64_t>(next, 0, count - 1));
    // The selected cell lies wholly on screen.
    const SelectorItem& cell = cells.items[cells.selected];
    int64_t offset = g.letters.offset;
    if (cell.bottom + offset >= c.area.h) offset = static_cast<int64_t>(c.area.h) - 1 - cell.bottom;
    if (cell.top + offset < 0) offset = -static_cast<int64_t>(cell.top);
    g.letters.offset = wrap32(offset);
    return true;
}

}  // namespace kelvaro
