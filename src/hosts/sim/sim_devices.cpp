/*
 * Simulated LEDs remember each channel's state and print every switch. Simulated instances share
 * one table that maps a program folder to its window, so a second start in the same run finds the
 * first there.
 */
#include "hosts/sim/sim_devices.h"

#include <ostream>

#include "hosts/device/emulated_window.h"

namespace kelvaro::platform {

int SimLed::set_led(int led_number, bool on) {
    state_[led_number] = on;
    out_ << "vibrate " << (on ? "on " : "off ") << led_number << std::endl;
    return 1;
}

bool SimLed::is_on(int led_number) const {
    auto it = state_.find(led_number);
    return it != state_.end() && it->second;
}

int SimInstance::find_running(std::string_view program_folder, bool show_history) {
    auto it = table_.running.find(std::string(program_folder));
    // An entry naming this instance's own window counts as not running, so an instance never finds
    // itself.
    if (it == table_.running.end() || it->second == &window_) return 0;
    EmulatedWindow& running = *it->second;
    if (!running.exists()) return 0;  // its window is gone: like a stale socket
    if (show_history) running.send_message(kMsgShowHistory, 0, 0);
    running.set_foreground();
    return 1;
}

int SimInstance::become_running(std::string_view program_folder) {
    // Overwrites any earlier entry for the folder, whether its window still exists or not.
    table_.running[std::string(program_folder)] = &window_;
    return 1;
}

}  // namespace kelvaro::platform
