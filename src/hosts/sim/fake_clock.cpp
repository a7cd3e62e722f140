/*
 * Turns the fake clock's elapsed milliseconds into a calendar time counted from a fixed UTC start.
 */
#include "hosts/sim/fake_clock.h"

#include <chrono>

namespace kelvaro::platform {

SystemTime FakeClock::utc_now() const {
    using namespace std::chrono;
    // 2008-05-17 09:00:00 UTC, a Saturday.
    constexpr sys_days kStartDay = year{2008} / May / 17;
    // E.g. advance(90061000) adds 25 h 1 min 1 s, giving the next day at 10:01:01.000.
    sys_time<milliseconds> now = kStartDay + hours{9} + milliseconds{elapsed_};
    sys_days day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss<milliseconds> time{now - day};
    SystemTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // c_encoding counts Sunday as 0, so the Saturday start gives 6.
    t.day_of_week = static_cast<int>(weekday{day}.c_encoding());
    t.hour = static_cast<int>(time.hours().count());
    t.minute = static_cast<int>(time.minutes().count());
    t.second = static_cast<int>(time.seconds().count());
    t.millisecond = static_cast<int>(time.subseconds().count());
    return t;
}

}  // namespace kelvaro::platform
