#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>

namespace kelvaro::platform {

class EmulatedPhone;

// The finger and the hardware keys while the call screen is in front, for both hosts: a tap that
// starts and ends on the hang-up button, or the End key, hangs up (rejects a ringing call); on a
// ringing call the answer button, or Talk, answers. What the call screen takes never reaches the
// program, not even the release of the finger or key that ended the call. Points are display
// pixels.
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

    // The finger is down on the hang-up button, or on the answer button (their pressed looks).
    bool button_held() const { return finger_ && button_ == Button::HangUp; }
    bool answer_held() const { return finger_ && button_ == Button::Answer; }

private:
    enum class Button { None, HangUp, Answer };
    Button button_at(QPoint pixel, QSize display) const;

    EmulatedPhone& phone_;
    bool finger_ = false;           // a finger went down on the call screen
    Button button_ = Button::None;  // ... on this button
    uint32_t key_held_ = 0;         // the key that went down on the call screen and acted
};

}  // namespace kelvaro::platform
