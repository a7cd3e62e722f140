/*
 * Runs the incoming-call screen. It draws the caller's photo, contact lines and number with the
 * skin's buttons, and turns touches and hardware keys into answer, reject, recall or passing a
 * volume key to the phone. Every action goes through c.actions and is dropped while that is null;
 * answer and reject also need a call with a nonzero marker. The silence flag, cleared on entry,
 * lets one volume key through per showing.
 */
#include "screens/caller_id_screen.h"

#include <string>

#include "config/language.h"
#include "config/log.h"
#include "config/settings.h"
#include "platform/phone.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "skin/skin_data.h"
#include "skin/skin_draw.h"
#include "telephony/call_state.h"

namespace kelvaro {

namespace {

bool both_in(const Rect& r, const TouchState& t, TouchPoint p) {
    // A tap counts only if the finger went down and came up inside the same rectangle; sliding in
    // from outside does nothing.
    return r.contains(t.start_x, t.start_y) && r.contains(p.x, p.y);
}

// One line of a block: its element, then the text in the block's text rectangle.
void draw_line_block(Surface& s, const SkinBlock& block, const TextString& text) {
    paint_element(s, block, block.rect);
    draw_element_text(s, block, block.text_rect, text.view());
}

void answer(ScreenContext& c) {
    // Ignored without actions or without a call whose marker is nonzero; reject checks the same.
    if (c.actions && c.call && c.call->marker != 0) c.actions->answer_call();
}

void reject(ScreenContext& c) {
    if (c.actions && c.call && c.call->marker != 0) c.actions->reject_call();
}

// A withheld or unknown caller has no number to call back, and a recall already waits.
bool can_recall(const ScreenContext& c) {
    return c.call && !c.call->number.empty() && !c.call->recalling;
}

void recall(ScreenContext& c) {
    if (c.actions && can_recall(c)) c.actions->recall();
}

// The phone sees one volume key per screen; a second press does nothing.
void pass_key(ScreenContext& c, uint32_t key) {
    // The flag is checked and set before calling out, so a second volume press, of either key, is
    // dropped until the screen is entered again.
    if (c.screens.silence) return;
    c.screens.silence = 1;
    if (c.actions) c.actions->pass_key(key);
}

}  // namespace

void enter_caller_id_screen(ScreenContext& c) {
    stop_list_animations(c);
    // A slide still running would put its screen over the call when it ends.
    c.timers.stop(kTimerSlide);
    c.touch().clear_pressed();
    c.screens.state = ScreenState::CallerId;
    // Reset so that the next call may pass one volume key again.
    c.screens.silence = 0;
}

void leave_caller_id_screen(ScreenContext& c) {
    show_list(c);
    draw_screen(c, ScreenState::List, c.render.back);
}

void caller_action(ScreenContext& c, int function) {
    switch (function) {
        case kCallerAnswer:
            answer(c);
            break;
        case kCallerReject:
            reject(c);
            break;
        case kCallerPassVolumeDown:
            pass_key(c, platform::kKeyVolumeDown);
            break;
        case kCallerRecall:
            recall(c);
            break;
        default:
            break;
    }
}

void layout_caller_id(ScreenContext& c, const Surface&) {
    // Only writes the log; nothing is laid out.
    if (c.actions) c.log.write(2, "CallerID_draw: %s", c.actions->window_note().c_str());
}

void draw_caller_id(ScreenContext& c, Surface& s) {
    const SkinData& skin = c.skin;
    const TouchState& t = c.touch();
    const SkinBackground& background = skin.CallerID_background;
    paint_background(s, c.render, background_of(background));
    paint_element(s, skin.CallerID_add_block, skin.CallerID_add_block.rect);
    // Without a call, a default-constructed CallState is drawn: no photo, no contact, and its own
    // number and recalling values.
    static const CallState kNoCall;
    const CallState& call = c.call ? *c.call : kNoCall;
    if (call.photo) {
        centred_picture(s, skin.CallerID_photo.rect, *call.photo, skin.CallerID_photo.center);
    }
    if (call.contact) {
        const SkinBlock& info = skin.CallerID_info;
        paint_element(s, info, info.rect);
        const TextString text = expand_template(
            *call.contact, c.settings.CallerID_info_format.view(), kStartCurrent, c.templates);
        draw_element_lines(s, info, info.text_rect, text.view());
        draw_line_block(s, skin.CallerID_name,
                        expand_template(*call.contact, c.settings.CallerID_name_text_format.view(),
                                        kStartCurrent, c.templates));
    } else {
        draw_line_block(s, skin.CallerID_name, c.language.CallerID_not_found);
    }
    // While a recall waits, the phone line shows the calling-back text instead of the number.
    draw_line_block(s, skin.CallerID_phone,
                    call.recalling ? c.language.CallerID_calling_back : call.number);
    draw_button(s, skin.CallerID_answer_button, skin.CallerID_answer_button_sel, false, t.pressed_x,
                t.pressed_y);
    draw_button(s, skin.CallerID_reject_button, skin.CallerID_reject_button_sel, false, t.pressed_x,
                t.pressed_y);
    for (int i = 0; i < SkinData::kCallerButtons; ++i) {
        const SkinButton& b = skin.CallerID_button[i];
        // A recall button is drawn disabled instead of normally whenever there is no number or a
        // recall already waits.
        if (b.function == kCallerRecall && !can_recall(c)) {
            draw_disabled_button(s, b);
            continue;
        }
        // The pass-volume button is drawn with the flag set once a key has been passed.
        const bool silenced = b.function == kCallerPassVolumeDown && c.screens.silence;
        draw_button(s, b, skin.CallerID_button_sel[i], silenced, t.pressed_x, t.pressed_y);
    }
}

void caller_touch_up(ScreenContext& c, TouchPoint p) {
    const SkinData& skin = c.skin;
    TouchState& t = c.touch();
    if (both_in(skin.CallerID_answer_button.rect, t, p)) {
        answer(c);
    } else if (both_in(skin.CallerID_reject_button.rect, t, p)) {
        reject(c);
    } else {
        // Only the first further button holding both points acts, and only when neither answer nor
        // reject matched.
        for (const SkinButton& b : skin.CallerID_button) {
            if (!both_in(b.rect, t, p)) continue;
            caller_action(c, b.function);
            break;
        }
    }
    // Cleared whatever was hit, so the next draw sees no pressed point.
    t.clear_pressed();
}

bool caller_key_up(ScreenContext& c, uint32_t key) {
    const uint32_t marker = c.call ? c.call->marker : 0;
    c.log.write(2, "Before answer: call handle = %i", static_cast<int>(marker));
    // With no marked call, the function returns false before any key is looked at.
    if (marker == 0) return false;
    if (key == platform::kKeyTalk) {
        answer(c);
    } else if (key == platform::kKeyEnd) {
        reject(c);
    } else if (key == platform::kKeyVolumeUp || key == platform::kKeyVolumeDown) {
        // The key itself is passed, up or down, whereas the button always passes volume-down.
        pass_key(c, key);
    } else if (bound_to(c.settings.CallerID_key_recall, key)) {
        recall(c);
    } else {
        return false;
    }
    return true;
}

// The screen's hooks for the shared screen machinery; hooks not named here keep their defaults.
extern const ScreenClass kCallerIdScreenClass = {
    .layout = layout_caller_id,
    .draw = draw_caller_id,
    .touch_up = caller_touch_up,
    .key_up = caller_key_up,
};

}  // namespace kelvaro
