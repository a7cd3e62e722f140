#pragma once

#include <string_view>

#include "config/text_string.h"

namespace kelvaro {

// The device's short date format when its registry names none.
inline constexpr std::string_view kDefaultShortDateFormat = "dd.MM.yyyy";

// The year of a date stored without one (a birthday whose year is not known), as common
// address books mark it: a leap year, so the 29th of February fits.
inline constexpr int kNoYear = 1604;

// A date laid out by a short date pattern: d, dd, M, MM, yy, yyyy; text in single quotes and
// every other character are copied. A date in the year kNoYear is laid out without its year
// and the separator that joins the year to the day or month.
TextString format_short_date(int year, int month, int day, std::string_view pattern);

}  // namespace kelvaro
