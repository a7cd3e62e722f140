/*
 * FakeDisplay implements platform::Display with plain fields that a test fills in beforehand. The
 * display calls return those fields, and the drawing and input calls do nothing.
 */
#pragma once

#include <vector>

#include "platform/display.h"

namespace kelvaro::test {

// A display whose description the test sets; it owns frame memory of the described size.
struct FakeDisplay final : platform::Display {
    // When false, raw_frame_buffer returns 0 and leaves its output untouched.
    bool raw_answers = true;
    platform::RawFrameBuffer raw;
    platform::GameDisplayProperties gx;
    int32_t current_orientation = 0;

    int raw_frame_buffer(platform::RawFrameBuffer& out) override {
        if (!raw_answers) return 0;
        out = raw;
        return 1;
    }
    platform::GameDisplayProperties game_display_properties() override { return gx; }
    bool open_game_display() override { return true; }
    void* begin_draw() override { return nullptr; }
    void open_input() override {}
    void close_input() override {}
    int32_t orientation() override { return current_orientation; }
    // The value stored here is what orientation() returns next.
    void set_orientation(int32_t o) override { current_orientation = o; }
    void frame_updated() override {}
};

}  // namespace kelvaro::test
