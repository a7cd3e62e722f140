#pragma once

#include <cstdint>

#include "config/drawing_area.h"
#include "config/param_table.h"
#include "config/text_string.h"

namespace kelvaro {

// The program's behaviour knobs, read from "Kelvaro.cfg" and declared in config/settings.def. A
// field is named after its key with dots replaced by underscores; its initial value is what the
// program uses when the key is missing. Fields are in table order, which is also the order of
// missing-key reports and appended keys.
struct Settings {
#define SETTING(type, field, key, kind, fallback, ...) type field{fallback};
#include "config/settings.def"

    // The configured list spacing, kept before cycle scrolling zeroes the live values.
    uint32_t saved_top_space = 0;
    uint32_t saved_bottom_space = 0;
};

// Number of entries of the settings table.
inline constexpr int32_t kSettingsCount = 0
#define SETTING(...) +1
#include "config/settings.def"
    ;

// Allocates the table for every setting, takes the drawing area as its reference sizes and binds
// each key to its field, in table order; the first entry is Fullscreen_mode, which start-up reads
// alone before the window exists.
void build_settings_table(ParamTable& table, Settings& settings, const DrawingArea& area);

}  // namespace kelvaro
