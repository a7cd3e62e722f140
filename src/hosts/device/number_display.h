#pragma once

#include <string>
#include <string_view>

namespace kelvaro::platform {

// A number as the phone's own screens show it: an international number ("+…" or "00…")
// grouped the way its country writes it ("+7 901 555-00-01"); a number the numbering plan does
// not know, or one without its country, as it was dialled.
std::string display_number(std::string_view number);

}  // namespace kelvaro::platform
