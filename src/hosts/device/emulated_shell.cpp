/*
 * Tracks the emulated bars: a menu bar only for an existing window, and bar visibility set by
 * full-screen flags.
 */
#include "hosts/device/emulated_shell.h"

namespace kelvaro::platform {

int EmulatedShell::create_menu_bar() {
    if (!window_.exists()) return 0;
    menu_bar_exists_ = true;
    return 1;
}

void EmulatedShell::full_screen(uint32_t flags) {
    if (flags & kHideTaskBar) task_bar_shown_ = false;
    // Show wins over hide when a request carries both flags.
    if (flags & kShowTaskBar) task_bar_shown_ = true;
    if (flags & kHideInputButton) input_button_shown_ = false;
    if (flags & kShowInputButton) input_button_shown_ = true;
}

}  // namespace kelvaro::platform
