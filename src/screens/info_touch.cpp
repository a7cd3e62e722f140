/*
 * Turns touches on the contact information screen into actions. A down on the photo box can set
 * the full-screen photo flag, and one on the menu button opens the menu. A move whose touch began
 * on the phone line steps through phones, and a move begun in a text block drags that block's text
 * within bounds. A release clears the per-touch state, then runs a button's action or reads a
 * level slide: left goes back to the list, right moves to the next phone.
 */
#include <algorithm>
#include <cstdlib>

#include "config/settings.h"
#include "contacts/contact_model.h"
#include "render/render_state.h"
#include "screens/info_screen.h"
#include "screens/list_screen.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "skin/skin_data.h"

namespace kelvaro {

namespace {

bool both_in(const Rect& r, const TouchState& t, TouchPoint p) {
    // Both the start and the release must lie in the rectangle, so a press begun elsewhere does
    // not trigger a button.
    return r.contains(t.start_x, t.start_y) && r.contains(p.x, p.y);
}

// The block whose area holds the point: 0 the first (where it lies with or without a photo),
// 1 the second, -1 none.
int block_at(const ScreenContext& c, int32_t x, int32_t y) {
    const SkinData& skin = c.skin;
    const Rect& first =
        c.render.info_photo ? skin.ContactInfo_info.rect : skin.ContactInfo_info.no_photo_rect;
    if (first.contains(x, y)) return 0;
    if (skin.ContactInfo_info2.rect.contains(x, y)) return 1;
    return -1;
}

const Rect& block_text_rect(const ScreenContext& c, int block) {
    const SkinData& skin = c.skin;
    if (block == 1) return skin.ContactInfo_info2.text_rect;
    return c.render.info_photo ? skin.ContactInfo_info.text_rect
                               : skin.ContactInfo_info.no_photo_text_rect;
}

// Moves a block's text by delta, never showing more than the space around the text.
int32_t dragged(int32_t offset, int64_t delta, int32_t span, int32_t size) {
    // Worked in 64 bits: offset -10, delta -30, span 100, size 130 gives -40, raised to 100-130 =
    // -30. When the text is narrower than the span, the bound is positive and the min with 0 holds
    // the text at 0.
    int64_t moved = offset + delta;
    moved = std::max<int64_t>(moved, static_cast<int64_t>(span) - size);
    return static_cast<int32_t>(std::min<int64_t>(moved, 0));
}

void contact_action(ScreenContext& c, ContactAction action) {
    if (c.actions) c.actions->contact_action(action);
}

// A release on the call button or one of the seven buttons runs its action; true then.
bool button_release(ScreenContext& c, TouchPoint p) {
    const SkinData& skin = c.skin;
    const TouchState& t = c.touch();
    if (both_in(skin.ContactInfo_call_button.rect, t, p)) {
        const ContactRecord* r = c.contacts.current;
        if (r && r->has_current_phone()) contact_action(c, ContactAction::Call);
        // The call button takes the release even when there is no phone to call.
        return true;
    }
    for (const SkinButton& b : skin.ContactInfo_button) {
        if (!both_in(b.rect, t, p)) continue;
        // The button's function code is passed straight on as the action; only the first button
        // containing both points acts.
        contact_action(c, static_cast<ContactAction>(b.function));
        return true;
    }
    return false;
}

}  // namespace

void info_touch_down(ScreenContext& c, TouchPoint p) {
    const SkinData& skin = c.skin;
    if (c.settings.ContactInfo_fullscreen_photo_on_tap == 1 &&
        skin.ContactInfo_photo.rect.contains(p.x, p.y))
        c.screens.info.full_photo = 1;
    if (skin.ContactInfo_menu_button.rect.contains(p.x, p.y)) open_info_menu(c, true);
}

void info_touch_move(ScreenContext& c, TouchPoint p) {
    const Settings& s = c.settings;
    TouchState& t = c.touch();
    InfoScreen& info = c.screens.info;
    const auto height = static_cast<int64_t>(s.ContactInfo_change_phone_height);
    if (height != 0 && c.skin.ContactInfo_phone.rect.contains(t.start_x, t.start_y)) {
        // Travel accumulates across moves. With height 20, a stored 5 and a move of -30 gives -25:
        // one step with true, and -5 is kept for the next move.
        int64_t travel = static_cast<int64_t>(info.phone_travel) + p.y - t.previous_y;
        // The loop can step several phones in one move. Height 0 is excluded above, which keeps
        // this loop from never ending.
        while (std::llabs(travel) >= height) {
            if (travel < 1) {
                change_phone(c, true);
                travel += height;
            } else {
                change_phone(c, false);
                travel -= height;
            }
        }
        info.phone_travel = static_cast<int32_t>(travel);
    }
    if (std::llabs(static_cast<int64_t>(p.y) - t.start_y) > s.Slide_max_height) t.moved = 1;
    const int block = block_at(c, t.start_x, t.start_y);
    // A touch not begun in a block drags nothing.
    if (block < 0) return;
    InfoBlock& b = info.block[block];
    const Rect& r = block_text_rect(c, block);
    b.x = dragged(b.x, static_cast<int64_t>(p.x) - t.previous_x, r.right - r.left, b.width);
    b.y = dragged(b.y, static_cast<int64_t>(p.y) - t.previous_y, r.bottom - r.top, b.height);
}

void info_touch_up(ScreenContext& c, TouchPoint p) {
    const Settings& s = c.settings;
    TouchState& t = c.touch();
    InfoScreen& info = c.screens.info;
    info.phone_travel = 0;
    info.full_photo = 0;
    // The start and the release must each lie in a block, not necessarily the same one.
    const bool in_block = block_at(c, t.start_x, t.start_y) >= 0 && block_at(c, p.x, p.y) >= 0;
    const bool level = std::llabs(t.dy) < s.Slide_max_height;
    // button_release runs first on every release; slides are read only when no button took it and
    // the touch did not stay in blocks.
    if (!button_release(c, p) && !in_block) {
        // A left slide needs dx below -Slide_min_width with vertical travel under
        // Slide_max_height. The right slide also needs an unmoved touch and a current contact.
        if (t.dx < -static_cast<int64_t>(s.Slide_min_width) && level) {
            back_to_list(c);
        } else if (!t.moved && t.dx > static_cast<int64_t>(s.Slide_min_width) && level &&
                   c.contacts.current) {
            change_phone(c, false);
        }
    }
    t.clear_pressed();
}

extern const ScreenClass kInfoScreenClass = {
    .layout = layout_info_screen,
    .draw = draw_info_screen,
    .touch_down = info_touch_down,
    .touch_move = info_touch_move,
    .touch_up = info_touch_up,
    .key_up = info_key_up,
};

}  // namespace kelvaro
