#pragma once

#include <cstdint>

namespace kelvaro {

struct ScreenContext;
struct ScrollArea;

// The scroller's limits after a move: with cycling the content wraps around the screen, else
// the offset stays between the last screenful and the top. True when a limit was hit.
bool bound_scroll(ScrollArea& scroll, int32_t screen_height, bool cycle);

// A finger dragging a scroller: once it has gone further than the list's start-move height
// from where it went down (and the content is taller than the screen, or cycles), the drag
// starts and the offset follows each move. True while the drag runs.
bool drag_scroll(ScreenContext& context, ScrollArea& scroll, int32_t y, bool cycle);

// After a fast release: the flick's velocity from the swipe, and its timer, for the scroller in
// front.
void start_fling(ScreenContext& context);
// The list's flick: as start_fling, and the selection is dropped.
void start_flick(ScreenContext& context);

// Moves the active scroller by an animated scroll of this distance; a running one takes it on.
void scroll_by(ScreenContext& context, int32_t distance);

// The ticks of the flick (100) and of the animated scroll (120).
void flick_tick(ScreenContext& context);
void scroll_to_tick(ScreenContext& context);

}  // namespace kelvaro
