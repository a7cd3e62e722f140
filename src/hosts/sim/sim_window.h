#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "hosts/device/emulated_window.h"
#include "hosts/sim/fake_clock.h"

namespace kelvaro::platform {

// The simulator's window: no pixels of its own, timers on the fake clock. Time passes only in
// advance(), which fires the due timers in time order (ties in the order they were set) and
// runs the messages each of them posts before the next one.
class SimWindow : public EmulatedWindow {
public:
    explicit SimWindow(FakeClock& clock) : clock_(clock) {}

    void set_timer(uint32_t id, uint32_t period_ms) override;
    void kill_timer(uint32_t id) override;
    // Runs what is queued; the script is the rest of the loop. Returns the quit code when the
    // quit message was reached, else 0.
    int run_message_loop() override;
    void stand_still(uint32_t ms) override { clock_.advance(ms); }

    // Moves the clock by ms. Returns the quit code as soon as the program quits.
    std::optional<int> advance(uint64_t ms);
    std::vector<uint32_t> running_timers() const;

private:
    struct Timer {
        uint32_t period;
        uint64_t due;  // in clock elapsed milliseconds
        uint64_t order;
    };
    FakeClock& clock_;
    std::map<uint32_t, Timer> timers_;
    uint64_t next_order_ = 0;
};

}  // namespace kelvaro::platform
