#pragma once

#include <algorithm>

#include "config/rect.h"

namespace kelvaro {

// A text rectangle widened over the photo box at its right when no photo is drawn there, so the
// text uses the room instead of ending early beside an empty box.
inline Rect beside_missing_photo(const Rect& text, const Rect& photo) {
    const bool to_the_right =
        photo.left > text.right && photo.top <= text.bottom && photo.bottom >= text.top;
    if (!to_the_right) return text;
    Rect wider = text;
    wider.right = std::max(text.right, photo.right);
    return wider;
}

}  // namespace kelvaro
