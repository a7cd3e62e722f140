#pragma once

#include <QRect>
#include <cstdint>
#include <string>

class QPainter;

namespace kelvaro::platform {

class EmulatedPhone;
class EmulatedWindow;

// The phone's own call screen, shown over the program's window or the home screen while a call
// is in progress: who is called (the contact's name from the phone's contacts above the number),
// how long since it connected, and a red button that hangs up. A ringing call shows who calls, a
// green button that answers and the red one that rejects.
struct CallScreen {
    std::string number;            // or the caller's state: WITHHELD, UNKNOWN
    uint32_t duration_ms = 0;      // since the call connected; shown only then
    bool hang_up_pressed = false;  // the finger is down on the button
    bool ringing = false;
    bool connected = false;
    bool answer_pressed = false;
    std::string name;  // the phone's contact with the number (UTF-8), or empty
};

// The call screen for the phone's call.
CallScreen call_screen_for(const EmulatedPhone& phone);

// Draws the call screen over the whole display; `top` rows stay for the task bar.
void draw_call_screen(QPainter& p, int width, int height, int top, const CallScreen& screen);

// The hang-up button's square (the button is the circle inside it), in display pixels. While
// the call rings it moves aside for the answer button.
QRect hang_up_button(int width, int height, bool ringing = false);
QRect answer_button(int width, int height);

// "m:ss", or "h:mm:ss" from the first hour on.
std::string call_duration_text(uint32_t duration_ms);

// Joins the phone to the program's window: the line's events run from the window's queue, the
// phone knows when the window is in front, and the call screen, another program's window,
// covers the program's window when a call starts (a ringing one only while the phone
// application runs) and uncovers it when the call ends, each once the window's current message
// is done. When a call the program placed ends, the phone shows the program's window again if
// it hid itself meanwhile. Returns the phone's listener id.
int attach_phone_to_window(EmulatedPhone& phone, EmulatedWindow& window);

}  // namespace kelvaro::platform
