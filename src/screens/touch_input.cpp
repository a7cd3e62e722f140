/*
 * Records raw touch events in the shared TouchState and passes each to the touch handler of the
 * current screen state's class, if that class has one. Down sets the start point and press time
 * and clears the per-touch flags. Move, only while held, keeps the previous point. Up computes
 * duration and displacement before the handler runs, so the handler can read them.
 */
#include "config/settings.h"
#include "config/wrapping.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "screens/screen.h"

namespace kelvaro {

namespace {

uint32_t now(const ScreenContext& c) {
    // Without a clock every time is 0, so every duration is 0.
    return c.clock ? c.clock->tick_count() : 0;
}

void vibrate_on_tap(ScreenContext& c) {
    const Settings& s = c.settings;
    if (!s.Vibration_on_tap) return;
    if (c.led) c.led->set_led(s.Vibration_channel, true);
    // kTimerVibration switches the channel off again after Vibration_on_tap_length.
    c.timers.start(kTimerVibration, s.Vibration_on_tap_length);
}

}  // namespace

void touch_down(ScreenContext& c, TouchPoint p) {
    TouchState& t = c.touch();
    t.pressed_x = t.start_x = p.x;
    t.pressed_y = t.start_y = p.y;
    t.press_time = now(c);
    t.moved = 0;
    t.fling_stopped = 0;
    t.on_grid = 0;
    // The screen's handler runs before the tap vibration starts.
    if (auto handler = screen_class(c.screens.state).touch_down) handler(c, p);
    vibrate_on_tap(c);
}

void touch_move(ScreenContext& c, TouchPoint p, bool held) {
    if (!held) return;
    TouchState& t = c.touch();
    t.previous_x = t.pressed_x;
    t.previous_y = t.pressed_y;
    t.pressed_x = p.x;
    t.pressed_y = p.y;
    if (auto handler = screen_class(c.screens.state).touch_move) handler(c, p);
}

void touch_up(ScreenContext& c, TouchPoint p) {
    TouchState& t = c.touch();
    t.pressed_x = p.x;
    t.pressed_y = p.y;
    t.release_time = now(c);
    // Unsigned subtraction gives the right duration across a tick-count wrap: press 0xFFFFFFF0 and
    // release 0x10 give 32.
    t.duration = static_cast<int32_t>(t.release_time - t.press_time);
    t.dx = wrap_sub(p.x, t.start_x);
    t.dy = wrap_sub(p.y, t.start_y);
    // Reverse_scroll 1 flips the sign of the vertical displacement.
    if (c.settings.Reverse_scroll == 1) t.dy = wrap_sub(0, t.dy);
    // A release ends any wait for a long press.
    c.timers.stop(kTimerLongPress);
    if (auto handler = screen_class(c.screens.state).touch_up) handler(c, p);
}

}  // namespace kelvaro
