#pragma once

#include <cstdint>
#include <memory>

#include "render/surface.h"

namespace kelvaro {

// A decoded image in pixel values of the back surface's format: width × height values, top row
// first, rows back to back. The pixel array may be null (its allocation failed); the drawing
// primitives then draw nothing from it.
struct Picture {
    std::unique_ptr<Pixel[]> pixels;
    int32_t width = 0;
    int32_t height = 0;

    const Pixel* row(int32_t y) const { return pixels.get() + static_cast<size_t>(y) * width; }
};

// A picture of width × height pixels (null array when the size is not positive or memory runs
// out), every pixel the given value.
std::unique_ptr<Picture> make_picture(int32_t width, int32_t height, Pixel fill = 0);

}  // namespace kelvaro
