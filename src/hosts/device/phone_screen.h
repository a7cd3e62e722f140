#pragma once

#include <QImage>
#include <QRect>
#include <optional>

#include "hosts/device/call_screen.h"
#include "hosts/device/emulated_display.h"

namespace kelvaro::platform {

class EmulatedPhone;
class EmulatedShell;
class EmulatedWindow;

// What the phone's screen shows: the frame memory with the shell's bars over it while the
// program's window is shown, or the home screen while it is hidden; over either the phone's
// call screen while a call is in progress (a ringing one while the phone application's
// incoming-call window paints) and the program's window is not in front.
struct PhoneScreen {
    bool home = false;  // the program's window is hidden (or gone)
    int task_bar = 0;   // heights of the bars drawn, 0 for none
    int menu_bar = 0;
    bool input_button = true;  // drawn in the menu bar
    std::optional<CallScreen> call;
};

PhoneScreen phone_screen_state(const EmulatedWindow& window, const EmulatedShell& shell,
                               const EmulatedPhone& phone);

// The screen as a picture of display pixels. Drawn without fonts, so it needs no display server.
QImage compose_phone_screen(const EmulatedDisplay& display, const PhoneScreen& screen);

// Where the home screen's program tile lies: a touch inside starts the program again.
QRect home_tile(int width, int height);

}  // namespace kelvaro::platform
