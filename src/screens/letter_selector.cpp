#include <cstdlib>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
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

// The list position the highlighted cell scrolls to, or -1 while nothing is highlighted.
int32_t highlighted_target(const ScreenContext& c) {
    const SelectorItem* cell = c.groups.letter_list.selected_item();
    return c.touch().tracking && cell ? cell->list_position : -1;
}

void draw_cell(Surface& s, const SkinLetterLook& look, const Rect& r, const TextString& letter) {
    paint_element(s, look, r);
    SkinElement text = look;
    text.text_align = Align::MiddleCentre;
    if (letter.empty()) {
        text.text_color = 0;
    } else {
        const auto first = static_cast<unsigned char>(letter.c_str()[0]);
        text.text_color = first >= 0x80 ? look.russian_char_color : look.english_char_color;
    }
    draw_element_text(s, text, r, letter.view());
}

}  // namespace

void draw_letter_selector(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    GroupState& g = c.groups;
    draw_selector_background(c, skin.AbcSelect_background, s);
    g.letter_target = -1;
    const int32_t scroll = g.letters.offset;
    const SelectorItem* highlighted = c.touch().tracking ? g.letter_list.selected_item() : nullptr;
    for (const SelectorItem& cell : g.letter_list.items) {
        const int64_t top = static_cast<int64_t>(cell.top) + scroll;
        const int64_t bottom = static_cast<int64_t>(cell.bottom) + scroll;
        if (bottom < 0) continue;
        if (top >= c.area.h) break;
        const Rect r{cell.left, static_cast<int32_t>(top), cell.right,
                     static_cast<int32_t>(bottom)};
        if (&cell == highlighted) {
            draw_cell(s, skin.AbcSelect_sel_cell, r, cell.text);
            g.letter_target = cell.list_position;
        } else {
            draw_cell(s, skin.AbcSelect_cell, r, cell.text);
        }
    }
    if (g.letter_scrollbar == 1)
        draw_scroll_arrows(c, s, skin.AbcSelect_scrollbar, skin.AbcSelect_cell.color);
}

void letter_touch_down(ScreenContext& c, TouchPoint p) {
    TouchState& t = c.touch();
    // A touch begun on the open grid: its cell follows the finger at once (the cell that lies
    // where the list's A-Z button was too), and a drag scrolls the grid.
    if (c.timers.running(kTimerFlick)) {
        c.timers.stop(kTimerFlick);
        t.fling_stopped = 1;
    }
    t.on_grid = 1;
    t.drag_started = 0;
    t.tracking = 1;
    letter_touch_move(c, p);
}

void letter_touch_move(ScreenContext& c, TouchPoint p) {
    GroupState& g = c.groups;
    TouchState& t = c.touch();
    // A finger that went down in the scroll-bar strip drives the auto-scroll instead.
    const SkinScrollbar& strip = c.skin.AbcSelect_scrollbar;
    const bool from_strip = g.letter_scrollbar == 1 &&
                            in_scrollbar_zone(t.start_x, c.area.w, strip.on_left, strip.width);
    if (t.on_grid && !from_strip && drag_scroll(c, g.letters, p.y, false)) {
        c.timers.stop(kTimerSelectorScroll);
        g.letter_list.selected = -1;
        return;
    }
    g.letter_list.selected = item_at(g.letter_list, g.letters.offset, p);
    if (!t.tracking && !c.skin.ContactList_abc_select_button.rect.contains(p.x, p.y))
        t.tracking = 1;
    if (!t.tracking) return;
    strip_move(c, p, strip, g.letter_scrollbar == 1, c.settings.AbcSelect_scroll_speed_div);
}

void letter_touch_up(ScreenContext& c, TouchPoint p) {
    GroupState& g = c.groups;
    TouchState& t = c.touch();
    c.timers.stop(kTimerSelectorScroll);
    t.clear_pressed();
    if (t.drag_started) {
        // The grid was dragged: it flies on after a fast release and stays open for a tap.
        if (std::llabs(t.dy) >= c.settings.ContactList_start_move_height) start_fling(c);
        g.letter_list.selected = -1;
        t.touched = 1;
        return;
    }
    const int32_t target = highlighted_target(c);
    // Released on the A-Z button that opened the grid, with no cell chosen: the grid stays
    // open for a tap on a letter, even in one-touch mode.
    const bool on_button =
        !t.on_grid && c.skin.ContactList_abc_select_button.rect.contains(p.x, p.y);
    if (target < 0 && on_button && !t.touched) {
        t.touched = 1;
        return;
    }
    if (c.settings.One_touch_abc_select || target >= 0 || t.touched) {
        choose_letter(c, target);
    } else {
        t.touched = 1;
    }
}

void choose_letter(ScreenContext& c, int32_t target) {
    GroupState& g = c.groups;
    c.timers.stop(kTimerFlick);  // the grid's own flick
    show_list(c);
    if (target < 0 || g.list.content <= c.area.h) return;
    c.contacts.current = nullptr;
    g.current_entry = nullptr;
    TouchState& t = c.touch();
    t.scroll_target = static_cast<int32_t>(-static_cast<int64_t>(target) - g.list.offset);
    c.timers.start(kTimerScrollTo, c.settings.Timer_resolution);
}

extern const ScreenClass kLetterScreenClass = {
    .draw = draw_letter_selector,
    .touch_down = letter_touch_down,
    .touch_move = letter_touch_move,
    .touch_up = letter_touch_up,
    .key_down = letter_key_down,
    .key_up = letter_key_up,
};

}  // namespace kelvaro
