#pragma once

#include "platform/clock.h"

namespace kelvaro::platform {

// The desktop's clocks: a steady tick count from the start of the process, and the system's
// UTC and local time.
class SystemClock : public Clock {
public:
    uint32_t tick_count() const override;
    SystemTime utc_now() const override;
    SystemTime local_now() const override;
};

}  // namespace kelvaro::platform
