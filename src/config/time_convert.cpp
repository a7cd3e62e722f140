/*
 * Converts between file times and calendar fields. A file time is cut to whole seconds and shifted
 * by the offset, then split into a day count and a second of the day. The days are rebased from
 * 1601 to 1970 for the civil-date algorithm. The reverse builds the 1970-based day count, rebases
 * it to 1601 and scales it back to ticks.
 */
#include "config/time_convert.h"

namespace kelvaro {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDaysTo1970 = 134774;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    // Moving January and February into the previous year starts each year in March, so a leap day
    // falls at the year's end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civil_from_days(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

}  // namespace

// Any fraction of a second in the file time is dropped by the division into seconds.
CivilTime civil_from_file_time(uint64_t file_time, int32_t offset_minutes) {
    // Seconds since 1601; the shift cannot go below the epoch.
    int64_t seconds =
        static_cast<int64_t>(file_time / kTicksPerSecond) + int64_t{offset_minutes} * 60;
    // A negative offset on a time near 1601 would give negative seconds; clamped, such a time
    // reads as 1601-01-01 00:00:00.
    if (seconds < 0) seconds = 0;
    CivilTime t;
    const int64_t days = seconds / 86400;
    const int64_t rest = seconds % 86400;
    // Example: file time 116444736000000000 is 11644473600 seconds, which is 134774 days with rest
    // 0; less kDaysTo1970 that is day 0, giving 1970-01-01 00:00:00.
    civil_from_days(days - kDaysTo1970, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

uint64_t file_time_from_date(int year, int month, int day) {
    const int64_t days =
        days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kDaysTo1970;
    // A date before 1601 gives a negative day count and is clamped to file time 0.
    return days < 0 ? 0 : static_cast<uint64_t>(days) * 86400 * kTicksPerSecond;
}

}  // namespace kelvaro
