/*
 * Draws the group selector and turns touches on it into a chosen group. The One_touch_group_select
 * setting splits the behaviour. In one-touch mode a touch down or move highlights the row under
 * the finger or drives the scroll-bar strip, and every release chooses. Otherwise a touch selects
 * a row and a drag scrolls the rows. A release then chooses on a tap, a right slide or the
 * switch-grouping item, or flings after a long drag. The handlers are joined in kGroupScreenClass
 * and share the context's GroupState and TouchState.
 */
#include <cstdlib>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "render/render_state.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/scrolling.h"
#include "screens/selector.h"
#include "skin/skin_data.h"
#include "skin/skin_draw.h"

namespace kelvaro {

namespace {

bool one_touch(const ScreenContext& c) {
    return c.settings.One_touch_group_select != 0;
}

void select_row_at(ScreenContext& c, TouchPoint p) {
    GroupState& g = c.groups;
    // The row under the point, found with the current scroll offset, becomes the selection;
    // whatever item_at returns for a point off the rows is stored as it is.
    g.group_list.selected = item_at(g.group_list, g.groups.offset, p);
}

// The touch was no tap: it went too far, dragged, or began without tracking.
bool not_a_tap(const ScreenContext& c) {
    const TouchState& t = c.touch();
    const Settings& s = c.settings;
    const int64_t across = std::llabs(t.dx), down = std::llabs(t.dy);
    // Any one condition is enough: with ContactList_start_move_height at 3, a vertical travel of 3
    // is no tap even when Tap_max_height is larger.
    return across >= s.Tap_max_width || down >= s.Tap_max_height ||
           down >= s.ContactList_start_move_height || t.drag_started || !t.tracking;
}

bool right_slide(const ScreenContext& c) {
    const TouchState& t = c.touch();
    // Only a slide to the right counts, and only when it goes strictly beyond Slide_min_width
    // while vertical travel stays under Slide_max_height.
    return t.dx > static_cast<int64_t>(c.settings.Slide_min_width) &&
           std::llabs(t.dy) < c.settings.Slide_max_height;
}

// Dragging scrolls the rows as it does the contact list.
void drag_rows(ScreenContext& c, TouchPoint p) {
    const Settings& s = c.settings;
    TouchState& t = c.touch();
    // Once vertical travel from the start passes Slide_max_height the touch is marked moved;
    // nothing here clears it again.
    if (std::llabs(static_cast<int64_t>(p.y) - t.start_y) > s.Slide_max_height) t.moved = 1;
    drag_scroll(c, c.groups.groups, p.y, s.Cycle_scroll != 0);
    // The selection follows the finger during the drag unless Reverse_scroll equals 1.
    if (s.Reverse_scroll != 1) select_row_at(c, p);
}

}  // namespace

void draw_group_selector(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    const GroupState& g = c.groups;
    draw_selector_background(c, skin.GroupSelect_background, s);
    // A row is highlighted only while the touch is tracking; the lambda compares items by address
    // against this one.
    const SelectorItem* highlighted = c.touch().tracking ? g.group_list.selected_item() : nullptr;
    draw_selector_rows(
        c, s, g.group_list, g.groups.offset, skin.GroupSelect_item.height,
        skin.GroupSelect_item.text_rect, [&](const SelectorItem& item) {
            const bool selected = &item == highlighted;
            SkinElement look = selected ? static_cast<const SkinElement&>(skin.GroupSelect_sel_item)
                                        : static_cast<const SkinElement&>(skin.GroupSelect_item);
            // Items other than named ones keep the normal or selected element but take its
            // spec_text_color.
            if (item.code != kItemNamed)
                look.text_color = selected ? skin.GroupSelect_sel_item.spec_text_color
                                           : skin.GroupSelect_item.spec_text_color;
            return look;
        });
    // The scroll arrows appear only in one-touch mode with the group scroll bar on.
    if (one_touch(c) && g.group_scrollbar == 1)
        draw_scroll_arrows(c, s, skin.GroupSelect_scrollbar, skin.GroupSelect_sel_item.color);
}

void group_touch_down(ScreenContext& c, TouchPoint p) {
    // In one-touch mode a down is handled as a move, so the row under the finger lights at once.
    if (one_touch(c)) return group_touch_move(c, p);
    TouchState& t = c.touch();
    if (c.timers.running(kTimerFlick)) {
        c.timers.stop(kTimerFlick);
        // Stopping a running flick marks fling_stopped, so the release of this same touch does not
        // choose a group.
        t.fling_stopped = 1;
    }
    select_row_at(c, p);
    // Cleared per touch so that the tap test on release judges only this touch's drag.
    t.drag_started = 0;
}

void group_touch_move(ScreenContext& c, TouchPoint p) {
    if (!one_touch(c)) return drag_rows(c, p);
    GroupState& g = c.groups;
    TouchState& t = c.touch();
    const SkinScrollbar& strip = c.skin.GroupSelect_scrollbar;
    select_row_at(c, p);
    // While the finger is still on the list's group-select button, tracking does not begin.
    if (!t.tracking && !c.skin.ContactList_group_select_button.rect.contains(p.x, p.y))
        t.tracking = 1;
    if (!t.tracking) return;
    // A finger in the scroll-bar zone clears the selection, so a row lying under the strip is not
    // chosen.
    if (in_scrollbar_zone(p.x, c.area.w, strip.on_left, strip.width)) g.group_list.selected = -1;
    strip_move(c, p, strip, g.group_scrollbar == 1, c.settings.GroupSelect_scroll_speed_div);
}

void group_touch_up(ScreenContext& c, TouchPoint) {
    GroupState& g = c.groups;
    TouchState& t = c.touch();
    const SelectorItem* item = g.group_list.selected_item();
    // The selector auto-scroll stops on every release, whichever branch follows.
    c.timers.stop(kTimerSelectorScroll);
    // Checked first, so the switch-grouping item is chosen even after a drag that would otherwise
    // fling.
    if (!one_touch(c) && item && item->code == kItemSwitchGrouping) {
        choose_group(c);
    } else if (one_touch(c) || right_slide(c)) {
        choose_group(c);
    } else if (not_a_tap(c)) {
        // A fling starts only when the rows are taller than the screen and vertical travel reached
        // the start-move height; otherwise nothing is chosen.
        if (g.groups.content > c.area.h &&
            std::llabs(t.dy) >= c.settings.ContactList_start_move_height) {
            start_fling(c);
            g.group_list.selected = -1;
        }
    } else if (!t.fling_stopped) {
        choose_group(c);
    }
    // Every branch ends with tracking set back to 1 and the pressed state cleared.
    t.tracking = 1;
    t.clear_pressed();
}

void choose_group(ScreenContext& c) {
    GroupContext groups = group_context(c);
    // The list is shown only when choose_group_item reports that a group was chosen.
    if (choose_group_item(groups) == GroupChoice::kGroupChosen) show_list(c);
}

extern const ScreenClass kGroupScreenClass = {
    .draw = draw_group_selector,
    .touch_down = group_touch_down,
    .touch_move = group_touch_move,
    .touch_up = group_touch_up,
    .key_down = selector_key_down,
    .key_up = group_key_up,
};

}  // namespace kelvaro
