#pragma once

#include <cstdint>

#include "screens/screen_state.h"

namespace kelvaro {

struct ScreenContext;

// A horizontal slide between two screens: the new one is drawn aside and moved in, fast at first
// and slower toward the end.
struct SlideState {
    ScreenState target = ScreenState::List;  // the screen state set when the slide ends
    int32_t offset = 0;     // the seam between the two screens, 0 to the drawing-area width
    int32_t direction = 1;  // +1 or -1: how the offset moves
    uint8_t side = 0;       // 0: the new screen lies left of the old one; 1: right of it
    float step = 0.0f;      // the last tick's step in pixels
    int32_t composed = 0;   // the offset the frame shows (without a second back surface)
};

// Slides to a screen: the target is drawn into the second back surface (or the back surface,
// with the frame still showing the old picture) and timer 130 moves it in.
void slide_to(ScreenContext& context, ScreenState target, uint8_t side);

// Timer 130: the next step of a running slide; the target screen is set on the last one.
void slide_tick(ScreenContext& context);

// The slide's picture, straight onto the frame surface. False when nothing changed on it.
bool compose_slide(ScreenContext& context);

}  // namespace kelvaro
