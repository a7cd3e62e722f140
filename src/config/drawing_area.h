#pragma once

#include <cstdint>

namespace kelvaro {

// w, h: the area the program draws, after the bars kept visible are taken away. W, H: the full
// screen as found at start-up. Settings and skin values may be expressions over all four.
struct DrawingArea {
    int32_t w = 0, h = 0, W = 0, H = 0;
};

}  // namespace kelvaro
