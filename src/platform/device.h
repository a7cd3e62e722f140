#pragma once

namespace kelvaro::platform {

// The notification LEDs; the program drives the one wired to the vibrator.
class NotificationLed {
public:
    virtual ~NotificationLed() = default;
    // 1 when the LED exists and took the state.
    virtual int set_led(int led_number, bool on) = 0;
};

}  // namespace kelvaro::platform

namespace kelvaro::platform {

// The phone's component services, on which the contact store and the imaging library run; they
// must be started once before either is used.
class ComponentServices {
public:
    virtual ~ComponentServices() = default;
    // 1 when started.
    virtual int start() = 0;
};

}  // namespace kelvaro::platform
