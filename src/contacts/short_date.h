#pragma once

#include <string_view>

#include "config/text_string.h"

namespace kelvaro {

// The device's short date format when its registry names none.
inline constexpr std::string_view kDefaultShortDateFormat = "dd.MM.yyyy";

// A date laid out by a short date pattern: d, dd, M, MM, yy, yyyy; text in single quotes and
// every other character are copied.
TextString format_short_date(int year, int month, int day, std::string_view pattern);

}  // namespace kelvaro
