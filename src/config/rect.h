#pragma once

#include <cstdint>

#include "config/wrapping.h"

namespace kelvaro {

// Both corners inclusive: right and bottom are the last column and row inside.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    // Wrapped to 32 bits: a rectangle from a skin file may span more than the 32-bit range.
    int32_t width() const { return wrap_add(wrap_sub(right, left), 1); }
    int32_t height() const { return wrap_add(wrap_sub(bottom, top), 1); }
    bool contains(int32_t x, int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kelvaro
