#pragma once

#include <cstdint>

namespace kelvaro::platform {

// A calendar time split into fields, as the phone's system time structure gives it.
struct SystemTime {
    int year = 1970, month = 1, day = 1, day_of_week = 4;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Tick count and wall-clock time. The desktop uses the real clocks; the simulator moves its clock
// only when a script waits.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps at 2^32 like the phone's tick count.
    virtual uint32_t tick_count() const = 0;
    virtual SystemTime utc_now() const = 0;
    virtual SystemTime local_now() const = 0;
};

}  // namespace kelvaro::platform
