/*
 * Keeps one page's vertical scroll state. start records the measured height, resize decides
 * whether a scroll bar is needed and how far the page can move, and scroll turns a scroll-bar
 * request into a new position and the pixel shift to apply.
 */
#include "settings_dialog/page_scroller.h"

#include <algorithm>

namespace kelvaro {

void PageScroller::start(int32_t height) {
    page_height = height;
    minimum = maximum = position = 0;
    scroll_bar = false;
}

void PageScroller::resize(int32_t visible_height) {
    // A page that already scrolled returns to the top before the new room is measured.
    if (scroll_bar) position = minimum;
    if (visible_height < page_height) {
        scroll_bar = true;
        // A page 379 tall in a room of 300 gets maximum 79, so visible() is 300.
        maximum = std::max(page_height - visible_height, 0);
        position = std::min(position, maximum);
    } else {
        scroll_bar = false;
        maximum = 0;
        position = 0;
    }
}

int32_t PageScroller::scroll(ScrollRequest request, int32_t thumb) {
    const int32_t shown = visible();
    int32_t next = position;
    switch (request) {
        case ScrollRequest::LineUp:
            // With 300 shown, a line step moves 30 pixels.
            next = position - shown / 10;
            break;
        case ScrollRequest::LineDown:
            next = position + shown / 10;
            break;
        case ScrollRequest::PageUp:
            next = position - shown;
            break;
        case ScrollRequest::PageDown:
            next = position + shown;
            break;
        case ScrollRequest::Thumb:
            next = thumb;
            break;
        case ScrollRequest::Other:
            break;
    }
    next = std::clamp(next, 0, std::max(maximum, 0));
    // Positive when the position moved up, negative when it moved down.
    const int32_t moved = position - next;
    position = next;
    return moved;
}

}  // namespace kelvaro
