#pragma once

#include <string>
#include <string_view>

namespace kelvaro::platform {

// A number as the phone's own screens show it: an international number ("+…" or "00…")
// grouped the way its country writes it ("+7 901 555-00-01"); a number without its country
// grouped the way the phone's home region writes it ("8 (901) 555-00-01", "555-0001" in "US"),
// or as it was dialled when the phone has no home region (empty) or the number is no plain
// run of digits ("*31#555"). A number the numbering plan does not know stays as dialled.
std::string display_number(std::string_view number, std::string_view home_region);

// Whether `region` is a two-letter region the numbering plan knows ("US", "RU"; upper case).
bool known_region(std::string_view region);

// The region of the locale the environment names for telephone numbers (LC_ALL, then
// LC_TELEPHONE, then LANG, the first that is set): "US" for "en_US.UTF-8"; empty when it names
// none the numbering plan knows ("C").
std::string region_from_environment();

}  // namespace kelvaro::platform
