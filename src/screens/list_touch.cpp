/*
 * Handles finger down, move and release on the contact list screen, and registers them with the
 * list's layout, draw and key handlers in kListScreenClass. A press decides what the gesture is
 * about: the search keypad, a selector or menu button, or a row, which becomes current and starts
 * the long-tap timer. Moves track the keypad key, cancel the long tap once the finger leaves the
 * tap box, drag the scroll and keep the selection under the finger. Release reads the whole
 * gesture from TouchState and clears the pressed state at the end.
 */
#include <cstdlib>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "screens/list_navigation.h"
#include "screens/list_rows.h"
#include "screens/list_screen.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/scrolling.h"
#include "screens/search_keys.h"
#include "skin/skin_data.h"

namespace kelvaro {

namespace {

// Taken in 64 bits so that the difference of two extreme int32 values cannot overflow.
int64_t distance(int32_t a, int32_t b) {
    return std::llabs(static_cast<int64_t>(a) - b);
}

// Both the start point and the current point must lie inside, so a finger that slid onto or off a
// button does not count.
bool both_in(const Rect& r, const TouchState& t, TouchPoint p) {
    return r.contains(t.start_x, t.start_y) && r.contains(p.x, p.y);
}

// The last of the twelve keys that holds the point, or -1.
int32_t key_at(const SkinKeyboard& pad, TouchPoint p) {
    // Where rectangles overlap, the later key wins, because each hit overwrites found.
    int32_t found = -1;
    for (int i = 0; i < SkinKeyboard::kKeys; ++i)
        if (pad.button_rect[i].contains(p.x, p.y)) found = i;
    return found;
}

bool in_function_button(const SkinData& skin, TouchPoint p) {
    for (const SkinButton& b : skin.ContactList_button)
        if (b.rect.contains(p.x, p.y)) return true;
    return false;
}

bool keypad_under(const ScreenContext& c, int32_t x, int32_t y) {
    return c.screens.list.keypad_shown && c.skin.ContactList_keyboard.rect.contains(x, y);
}

// A flick is allowed only when the content is taller than the area or cyclic scrolling is on.
bool list_scrolls(const ScreenContext& c) {
    return c.groups.list.content > c.area.h || c.settings.Cycle_scroll;
}

void action(ScreenContext& c, ListAction list_action) {
    if (c.actions) c.actions->list_action(list_action);
}

// A release that began and ended on one of the function buttons runs its action; true then.
bool function_button_release(ScreenContext& c, TouchPoint p) {
    for (const SkinButton& b : c.skin.ContactList_button) {
        if (!both_in(b.rect, c.touch(), p)) continue;
        c.touch().clear_pressed();
        action(c, static_cast<ListAction>(b.function));
        return true;
    }
    return false;
}

// Whether the point's row is the group head's where it is drawn: pinned under the top bar, or
// in the list at its scroll.
bool in_group_head(const ScreenContext& c, int32_t y) {
    // Lists of kind 0 or below have no head. The test is half-open: top 20 and height 30 hit rows
    // 20 to 49.
    if (c.groups.kind <= 0) return false;
    const int64_t top = group_head_top(c);
    return y >= top && y < top + c.skin.GroupHead.height;
}

bool group_head_release(ScreenContext& c, TouchPoint p) {
    // The gesture must both start and end on the head; it then returns to all contacts and keeps
    // the selection.
    if (!in_group_head(c, c.touch().start_y) || !in_group_head(c, p.y)) return false;
    select_group_kind(c, kGroupAll, true);
    return true;
}

bool is_tap(const ScreenContext& c) {
    const TouchState& t = c.touch();
    const Settings& s = c.settings;
    // A tap needs One_tap_contact_select, movement under the tap limits and under the start-move
    // height, no drag and a current contact.
    return s.One_tap_contact_select && std::llabs(t.dx) < s.Tap_max_width &&
           std::llabs(t.dy) < s.Tap_max_height &&
           std::llabs(t.dy) < s.ContactList_start_move_height && !t.drag_started &&
           c.contacts.current;
}

}  // namespace

void list_touch_down(ScreenContext& c, TouchPoint p) {
    const SkinData& skin = c.skin;
    TouchState& t = c.touch();
    // Remembers that this press stopped a running flick, so its release does not also open the
    // contact's information.
    if (c.timers.running(kTimerFlick)) {
        c.timers.stop(kTimerFlick);
        t.fling_stopped = 1;
    }
    c.timers.stop(kTimerScrollTo);
    // The keypad, while shown, takes the press before any button beneath it.
    if (keypad_under(c, p.x, p.y)) {
        t.pressed_key = key_at(skin.ContactList_keyboard, p);
        track_search_key(c, t.pressed_key);
    } else if (!c.groups.history_mode &&
               skin.ContactList_abc_select_button.rect.contains(p.x, p.y)) {
        open_letter_selector(c);
    } else if (skin.ContactList_group_select_button.rect.contains(p.x, p.y)) {
        open_group_selector(c, c.settings.Categories_by_default != 0, false);
    } else if (skin.ContactList_main_menu_button.rect.contains(p.x, p.y)) {
        open_main_menu(c, true);
    } else if (!skin.ContactList_keyboard_button.rect.contains(p.x, p.y) &&
               !in_function_button(skin, p) && !(group_head_pinned(c) && in_group_head(c, p.y))) {
        select_row(c, p.x, p.y);
        t.drag_started = 0;
        c.timers.start(kTimerLongTap, c.settings.Tap_delay);
    }
}

void list_touch_move(ScreenContext& c, TouchPoint p) {
    const SkinData& skin = c.skin;
    const Settings& s = c.settings;
    TouchState& t = c.touch();
    // A drag that began and stays on the keypad only moves the key highlight; any other move drops
    // it.
    if (keypad_under(c, t.start_x, t.start_y) && keypad_under(c, p.x, p.y)) {
        t.pressed_key = key_at(skin.ContactList_keyboard, p);
        track_search_key(c, t.pressed_key);
        return;
    }
    t.pressed_key = -1;
    track_search_key(c, -1);
    // A finger held on one function button since the press neither scrolls nor changes the
    // selection.
    for (const SkinButton& b : skin.ContactList_button)
        if (both_in(b.rect, t, p)) return;

    const int64_t across = distance(p.x, t.start_x), down = distance(p.y, t.start_y);
    if (c.timers.running(kTimerLongTap) && (across >= s.Tap_max_width || down >= s.Tap_max_height))
        c.timers.stop(kTimerLongTap);
    // Once set, moved stays set for the gesture and blocks the slide actions on release.
    if (down > s.Slide_max_height) t.moved = 1;
    drag_scroll(c, c.groups.list, p.y, s.Cycle_scroll != 0);
    // With Reverse_scroll at 1 the list scrolls but the selection stays where it was.
    if (s.Reverse_scroll == 1) return;
    const Rect& toggle = skin.ContactList_keyboard_button.rect;
    if (toggle.contains(p.x, p.y) || toggle.contains(t.start_x, t.start_y)) return;
    // The selection follows the finger over the rows as they lie now.
    find_drawn_rows(c);
    select_row(c, p.x, p.y);
}

void list_touch_up(ScreenContext& c, TouchPoint p) {
    const SkinData& skin = c.skin;
    const Settings& s = c.settings;
    TouchState& t = c.touch();
    c.timers.stop(kTimerFlick);
    c.timers.stop(kTimerScrollTo);
    if (c.screens.list.keypad_shown && both_in(skin.ContactList_keyboard.rect, t, p)) {
        // The key under the finger, or the one last under it when the finger is between keys.
        int32_t key = key_at(skin.ContactList_keyboard, p);
        // A negative key means the finger is between keys, so the last key it crossed is used.
        if (key < 0) key = t.pressed_key;
        if (key >= 0) press_search_key(c, key);
        t.clear_pressed();
        t.pressed_key = -1;
        return;
    }
    c.timers.stop(kTimerLongTap);

    // Slides must stay level, with the magnitude of dy under Slide_max_height. With
    // Slide_min_width 40, dx 60 opens the contact's information and dx -60 steps the phone outside
    // history mode.
    const bool level = std::llabs(t.dy) < s.Slide_max_height;
    const bool has_current = c.contacts.current != nullptr;
    if (!t.moved && t.dx > static_cast<int64_t>(s.Slide_min_width) && level && has_current) {
        action(c, ListAction::ContactInfo);
    } else if (!t.moved && t.dx < -static_cast<int64_t>(s.Slide_min_width) && level &&
               has_current) {
        if (!c.groups.history_mode) change_phone(c, false);
    } else if (both_in(skin.ContactList_keyboard_button.rect, t, p)) {
        t.clear_pressed();
        c.screens.list.keypad_shown = !c.screens.list.keypad_shown;
    } else if (!function_button_release(c, p)) {
        if (!group_head_release(c, p)) {
            if (is_tap(c)) {
                if (!t.fling_stopped) action(c, ListAction::ContactInfo);
            } else {
                select_row(c, p.x, p.y);
            }
        }
        // After the head, tap or row handling, a flick starts when the list can scroll and the
        // finger travelled at least ContactList_start_move_height vertically.
        if (!c.timers.running(kTimerFlick) && list_scrolls(c) &&
            std::llabs(t.dy) >= s.ContactList_start_move_height) {
            start_flick(c);
        }
    }
    // Every release that reaches here ends with the pressed state cleared.
    t.clear_pressed();
}

extern const ScreenClass kListScreenClass = {
    .layout = layout_list,
    .draw = draw_list,
    .touch_down = list_touch_down,
    .touch_move = list_touch_move,
    .touch_up = list_touch_up,
    .key_down = list_key_down,
    .key_up = list_key_up,
};

}  // namespace kelvaro
