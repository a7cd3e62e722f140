#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/display.h"

namespace kelvaro::platform {

// The emulated phone's display: 16-bit frame memory in the natural layout (rows packed, top row
// first), in RGB565 or RGB555. The raw frame-buffer query can be switched off, leaving only the
// game-display path, and the game display can be made to fail, as on a broken handset.
class EmulatedDisplay : public Display {
public:
    EmulatedDisplay(int width, int height, uint16_t format, bool raw_query);

    int raw_frame_buffer(RawFrameBuffer& out) override;
    GameDisplayProperties game_display_properties() override;
    bool open_game_display() override;
    void* begin_draw() override;
    void open_input() override { input_open_ = true; }
    void close_input() override { input_open_ = false; }
    int32_t orientation() override { return orientation_; }
    void set_orientation(int32_t orientation) override { orientation_ = orientation; }
    void frame_updated() override;

    void set_game_display_available(bool available) { game_display_available_ = available; }
    bool input_open() const { return input_open_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint16_t format() const { return format_; }
    const uint16_t* pixels() const { return memory_.data(); }
    // Display pixel (x, y) as 8-bit red, green and blue (0xRRGGBB), whatever the format.
    uint32_t rgb_at(int x, int y) const;
    uint64_t frames() const { return frames_; }
    // Called after each finished frame (the desktop window repaints).
    void set_frame_listener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    int width_;
    int height_;
    uint16_t format_;
    bool raw_query_;
    bool game_display_available_ = true;
    bool game_display_open_ = false;
    bool input_open_ = false;
    int32_t orientation_ = kOrientationDefault;
    uint64_t frames_ = 0;
    std::vector<uint16_t> memory_;
    std::function<void()> listener_;
};

}  // namespace kelvaro::platform
