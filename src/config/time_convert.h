#pragma once

#include <cstdint>

namespace kelvaro {

struct CivilTime {
    int year = 1601, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// A file time (100-ns units since 1601-01-01 UTC) as calendar fields, shifted by an offset in
// minutes (0 for the date as stored).
CivilTime civil_from_file_time(uint64_t file_time, int32_t offset_minutes);

// The file time of midnight at the start of a calendar day.
uint64_t file_time_from_date(int year, int month, int day);

}  // namespace kelvaro
