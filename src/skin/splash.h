#pragma once

#include <cstdint>

#include "skin/skin_data.h"

namespace kelvaro {

struct RenderState;

// Draws the start-up screen into the back surface; the caller presents it. The first draw paints
// the splash background and picture and then frees both splash pictures, which are never shown
// again; every draw fills `progress` (0..10) segments of the progress bar: with
// s = (right - left - 9) / 10, segment i covers s + 1 columns from left + i * (s + 2), so one
// free column separates them (and the last may end past the bar's right edge).
void draw_splash(RenderState& render, SkinData& skin, int32_t progress);

}  // namespace kelvaro
