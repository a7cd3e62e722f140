#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>

namespace kelvaro::platform {

class EmulatedPhone;

// The finger and the hardware keys while the call screen is in front, for both hosts: a tap that
// starts and ends on the hang-up button, or the End key, hangs up. What the call screen takes
// never reaches the program, not even the release of the finger or key that ended the call.
// Points are display pixels.
class CallScreenInput {
public:
    explicit CallScreenInput(EmulatedPhone& phone) : phone_(phone) {}

    // Each returns true when the call screen took the input. `shown`: the call screen is in
    // front now.
    bool touch_down(bool shown, QPoint pixel, QSize display);
    bool touch_move() const { return finger_; }
    bool touch_up(QPoint pixel, QSize display);
    bool key_down(bool shown, uint32_t vk);
    bool key_up(bool shown, uint32_t vk);

    // The finger is down on the hang-up button (its pressed look).
    bool button_held() const { return finger_ && on_button_; }

private:
    EmulatedPhone& phone_;
    bool finger_ = false;     // a finger went down on the call screen
    bool on_button_ = false;  // ... on the hang-up button
    bool end_held_ = false;   // End went down on the call screen
};

}  // namespace kelvaro::platform
