#pragma once

#include <cstdint>

namespace kelvaro {

// Both corners inclusive: right and bottom are the last column and row inside.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    int32_t width() const { return right - left + 1; }
    int32_t height() const { return bottom - top + 1; }
    bool contains(int32_t x, int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kelvaro
