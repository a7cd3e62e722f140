/*
 * Routes each screen timer id to its tick handler. An unknown id returns false so the caller can
 * handle it elsewhere. Two handlers are local. The long tap stops its own timer before deciding,
 * so it fires once per start. The vibration end switches the vibration channel off.
 */
#include <cstdlib>

#include "config/settings.h"
#include "platform/device.h"
#include "screens/screen.h"
#include "screens/scrolling.h"
#include "screens/search_keys.h"

namespace kelvaro {

namespace {

// Holding the finger still on a row for the tap delay calls the contact.
void long_tap_tick(ScreenContext& c) {
    const TouchState& t = c.touch();
    const Settings& s = c.settings;
    c.timers.stop(kTimerLongTap);
    // Both distances are measured from where the finger went down, widened to 64 bits before
    // llabs. Both must be strictly below the tap limits: start 100 and now 104 with Tap_max_width
    // 10 still counts as still.
    const bool still =
        std::llabs(static_cast<int64_t>(t.pressed_x) - t.start_x) < s.Tap_max_width &&
        std::llabs(static_cast<int64_t>(t.pressed_y) - t.start_y) < s.Tap_max_height;
    // Without an actions object the long tap does nothing.
    if (still && c.actions) c.actions->contact_action(ContactAction::Call);
}

void vibration_end(ScreenContext& c) {
    if (c.led) c.led->set_led(c.settings.Vibration_channel, false);
    c.timers.stop(kTimerVibration);
}

}  // namespace

bool screen_timer(ScreenContext& c, uint32_t id) {
    switch (id) {
        case kTimerFlick:
            flick_tick(c);
            return true;
        case kTimerSelectorScroll:
            auto_scroll_tick(c);
            return true;
        case kTimerScrollTo:
            scroll_to_tick(c);
            return true;
        case kTimerSlide:
            slide_tick(c);
            return true;
        case kTimerLongTap:
            long_tap_tick(c);
            return true;
        case kTimerLongPress:
            long_press_tick(c);
            return true;
        case kTimerMultiTap:
            multi_tap_tick(c);
            return true;
        case kTimerVibration:
            vibration_end(c);
            return true;
        default:
            return false;
    }
}

}  // namespace kelvaro
