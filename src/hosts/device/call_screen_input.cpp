/*
 * Turns touches and keys into phone actions while the call screen is in front. button_at uses the
 * same rectangles the call screen draws, and a tap acts only when touch_up lands on the button
 * that touch_down recorded. Keys act for End, or for Talk while the call rings. key_held_ lets
 * key_up take the matching release even after the call screen has gone.
 */
#include "hosts/device/call_screen_input.h"

#include "hosts/device/call_screen.h"
#include "hosts/device/emulated_phone.h"

namespace kelvaro::platform {

CallScreenInput::Button CallScreenInput::button_at(QPoint pixel, QSize display) const {
    // While ringing, the hang-up button moves aside, so the hit test must use the same phase as
    // the drawing.
    const bool ringing = phone_.call().state == CallPhase::Ringing;
    if (hang_up_button(display.width(), display.height(), ringing).contains(pixel)) {
        return Button::HangUp;
    }
    if (ringing && answer_button(display.width(), display.height()).contains(pixel)) {
        return Button::Answer;
    }
    return Button::None;
}

bool CallScreenInput::touch_down(bool shown, QPoint pixel, QSize display) {
    if (!shown) return false;
    finger_ = true;
    button_ = button_at(pixel, display);
    return true;
}

bool CallScreenInput::touch_up(QPoint pixel, QSize display) {
    if (!finger_) return false;
    finger_ = false;
    if (button_ != Button::None && button_at(pixel, display) == button_) {
        if (button_ == Button::HangUp) phone_.hang_up();
        if (button_ == Button::Answer) phone_.answer();
    }
    button_ = Button::None;
    return true;
}

bool CallScreenInput::key_down(bool shown, uint32_t vk) {
    if (!shown) return false;
    if (vk == kKeyEnd || (vk == kKeyTalk && phone_.call().state == CallPhase::Ringing)) {
        key_held_ = vk;
        phone_.press_key(vk);
    }
    return true;
}

bool CallScreenInput::key_up(bool shown, uint32_t vk) {
    // This is checked before shown, so the key that ended the call still has its release taken.
    if (key_held_ && vk == key_held_) {
        key_held_ = 0;
        return true;
    }
    return shown;
}

}  // namespace kelvaro::platform
