/*
 * Reads the wall clock for local and UTC calendar time, and a steady clock for millisecond ticks.
 */
#include "hosts/desktop/system_clock.h"

#include <chrono>
#include <ctime>

namespace kelvaro::platform {

namespace {

SystemTime split(bool local) {
    using namespace std::chrono;
    system_clock::time_point now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm parts{};
    if (local) {
        // The reentrant calls fill this function's own struct rather than a shared one.
        localtime_r(&seconds, &parts);
    } else {
        gmtime_r(&seconds, &parts);
    }
    SystemTime t;
    // tm counts years from 1900 and months from 0; day_of_week runs from 0 for Sunday.
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.day_of_week = parts.tm_wday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    // The milliseconds come from the same time point, so they match the seconds above.
    t.millisecond =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

}  // namespace

uint32_t SystemClock::tick_count() const {
    using namespace std::chrono;
    auto since = steady_clock::now().time_since_epoch();
    // Truncating to 32 bits wraps the count about every 49.7 days.
    return static_cast<uint32_t>(duration_cast<milliseconds>(since).count());
}

SystemTime SystemClock::utc_now() const {
    return split(false);
}

SystemTime SystemClock::local_now() const {
    return split(true);
}

}  // namespace kelvaro::platform
