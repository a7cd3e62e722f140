#pragma once

#include <QRect>
#include <cstdint>
#include <string>

class QPainter;

namespace kelvaro::platform {

class EmulatedPhone;
class EmulatedWindow;

// The phone's own call screen, shown over the program's window or the home screen while a call
// is in progress: who is called, for how long, and a red button that hangs up.
struct CallScreen {
    std::string number;
    uint32_t duration_ms = 0;
    bool hang_up_pressed = false;  // the finger is down on the button
};

// Draws the call screen over the whole display; `top` rows stay for the task bar.
void draw_call_screen(QPainter& p, int width, int height, int top, const CallScreen& screen);

// The phone's End key, which hangs up while the call screen is in front.
inline constexpr uint32_t kEndKey = 0x73;

// The hang-up button's square (the button is the circle inside it), in display pixels.
QRect hang_up_button(int width, int height);

// "m:ss", or "h:mm:ss" from the first hour on.
std::string call_duration_text(uint32_t duration_ms);

// The call screen is another program's window: it covers the program's window when a call
// starts and uncovers it when the call ends, each once the window's current message is done.
// Returns the phone's listener id.
int cover_window_during_calls(EmulatedPhone& phone, EmulatedWindow& window);

}  // namespace kelvaro::platform
