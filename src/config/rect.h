#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "config/wrapping.h"

namespace kelvaro {

// A pixel's column and row.
struct Point {
    int32_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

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

// The w × h rectangle whose top-left corner is (x, y); a right or bottom edge beyond the 32-bit
// range stays at its end, so an absurd size never turns into a small one.
inline Rect rect_of_size(int32_t x, int32_t y, int32_t w, int32_t h) {
    const auto edge = [](int32_t from, int32_t size) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{from} + size - 1, INT32_MIN, INT32_MAX));
    };
    return Rect{x, y, edge(x, w), edge(y, h)};
}

}  // namespace kelvaro
