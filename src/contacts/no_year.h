#pragma once

namespace kelvaro {

// The year of a date stored without one (a birthday whose year is not known), as common address
// books mark it: a leap year, so the 29th of February fits. Short dates lay such a date out
// without its year and the separator that joins the year to the day or month.
inline constexpr int kNoYear = 1604;

}  // namespace kelvaro
