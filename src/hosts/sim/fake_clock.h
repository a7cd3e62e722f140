#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace kelvaro::platform {

// The simulator's clock: moves only when told. The wall clock starts at a fixed UTC moment and
// the local zone is UTC, so every run prints the same times.
class FakeClock : public Clock {
public:
    uint32_t tick_count() const override { return static_cast<uint32_t>(start_tick_ + elapsed_); }
    SystemTime utc_now() const override;
    SystemTime local_now() const override { return utc_now(); }

    void advance(uint64_t ms) { elapsed_ += ms; }
    uint64_t elapsed() const { return elapsed_; }

private:
    uint32_t start_tick_ = 1000000;
    uint64_t elapsed_ = 0;
};

}  // namespace kelvaro::platform
