#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/instance.h"

namespace kelvaro::platform {

class EmulatedWindow;

// The notification LEDs, remembered; every switch prints "vibrate on|off CHANNEL".
class SimLed : public NotificationLed {
public:
    explicit SimLed(std::ostream& out) : out_(out) {}
    int set_led(int led_number, bool on) override;
    bool is_on(int led_number) const;

private:
    std::ostream& out_;
    std::map<int, bool> state_;
};

// Program instances of one simulator run, by program folder: a second start finds the first
// here instead of through a socket.
struct SimInstanceTable {
    std::map<std::string, EmulatedWindow*> running;
};

class SimInstance : public Instance {
public:
    SimInstance(SimInstanceTable& table, EmulatedWindow& window) : table_(table), window_(window) {}
    int find_running(std::string_view program_folder, bool show_history) override;
    int become_running(std::string_view program_folder) override;

private:
    SimInstanceTable& table_;
    EmulatedWindow& window_;
};

}  // namespace kelvaro::platform
