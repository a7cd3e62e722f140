/*
 * Routes touches and keys to the call screen while it is shown, and hangs up on a completed tap of
 * the button or on End.
 */
#include "platform/device/call_screen_input.h"

#include "platform/device/call_screen.h"
#include "platform/device/emulated_phone.h"

namespace kelvaro::platform {

bool CallScreenInput::touch_down(bool shown, QPoint pixel, QSize display) {
    if (!shown) return false;
    finger_ = true;
    on_button_ = hang_up_button(display.width(), display.height()).contains(pixel);
    return true;
}

bool CallScreenInput::touch_up(QPoint pixel, QSize display) {
    if (!finger_) return false;
    finger_ = false;
    // A tap hangs up only if it went down and came up inside the button; sliding off before the
    // release cancels it.
    if (on_button_ && hang_up_button(display.width(), display.height()).contains(pixel)) {
        phone_.hang_up();
    }
    on_button_ = false;
    return true;
}

bool CallScreenInput::key_down(bool shown, uint32_t vk) {
    if (!shown) return false;
    if (vk == kEndKey) {
        end_held_ = true;
        // Hanging up hides the call screen, so end_held_ is what lets key_up still swallow End's
        // release.
        phone_.hang_up();
    }
    return true;
}

bool CallScreenInput::key_up(bool shown, uint32_t vk) {
    if (vk == kEndKey && end_held_) {
        end_held_ = false;
        return true;
    }
    return shown;
}

}  // namespace kelvaro::platform
