#pragma once

#include <cstdint>

namespace kelvaro {

// Scroll requests, as a vertical scroll bar sends them.
enum class ScrollRequest : uint8_t { LineUp, LineDown, PageUp, PageDown, Thumb, Other };

// Vertical scrolling of a page taller than the room the sheet gives it. Positions are pixels.
struct PageScroller {
    int32_t page_height = 0;  // measured when the page is made
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t position = 0;
    bool scroll_bar = false;

    // A new page of this height, at the top, without scroll bar.
    void start(int32_t height);
    // The room changed: the page goes back to the top; it gets a scroll bar while it is taller.
    void resize(int32_t visible_height);
    // Height of the part shown.
    int32_t visible() const { return page_height - maximum; }
    // Line steps move a tenth of the visible height, page steps all of it; the result is kept
    // within minimum..maximum. Returns the distance the contents move (old - new position).
    int32_t scroll(ScrollRequest request, int32_t thumb = 0);
};

}  // namespace kelvaro
