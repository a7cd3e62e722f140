#pragma once

#include <cstdint>

namespace kelvaro {

// One finger on the screen, from touch down to release, and the gesture state the screens
// share. Points are drawing-area pixels; -1 means none.
struct TouchState {
    int32_t pressed_x = -1, pressed_y = -1;    // where the finger is now, while down
    int32_t start_x = -1, start_y = -1;        // where it went down (or the current drag began)
    int32_t previous_x = -1, previous_y = -1;  // where it was before the last move
    uint32_t press_time = 0, release_time = 0;
    int32_t duration = 0;       // release time - press time
    int32_t dx = 0, dy = 0;     // release - start; dy negated with Reverse_scroll
    uint8_t moved = 0;          // went further than a slide allows vertically
    uint8_t drag_started = 0;   // the list follows the finger
    uint8_t fling_stopped = 0;  // this touch stopped a flick: its release opens nothing
    uint8_t tracking = 0;       // selectors: the selection follows the finger
    uint8_t touched = 0;        // selectors: the finger has been on an item
    uint8_t on_grid = 0;        // letter selector: this touch began on the open grid
    int32_t pressed_key = -1;   // search keypad key under the finger: 0-9, 10 clear, 11 mode
    float velocity = 0.0f;      // pixels per tick of a running flick
    int32_t scroll_target = 0;  // remaining distance of a running animated scroll

    bool pressed() const { return pressed_x != -1 || pressed_y != -1; }
    void clear_pressed() { pressed_x = pressed_y = -1; }
};

}  // namespace kelvaro
