/*
 * Creates pictures whose pixel array may be absent; callers must check it before drawing.
 */
#include "render/picture.h"

#include <algorithm>
#include <new>

namespace kelvaro {

std::unique_ptr<Picture> make_picture(int32_t width, int32_t height, Pixel fill) {
    auto picture = std::make_unique<Picture>();
    picture->width = width;
    picture->height = height;
    if (width > 0 && height > 0) {
        // Multiplied in size_t so large sizes such as 50000 × 50000 do not overflow int32_t.
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // nothrow: failed allocation leaves the array null instead of throwing, and the fill is
        // skipped.
        picture->pixels.reset(new (std::nothrow) Pixel[count]);
        if (picture->pixels) std::fill_n(picture->pixels.get(), count, fill);
    }
    return picture;
}

}  // namespace kelvaro
