/*
 * Backs the emulated display with one zeroed vector of 16-bit pixels and hands it out two ways:
 * through the raw frame-buffer query when that is enabled, and through the game display, which
 * must be opened before begin_draw returns the memory. Both describe the same packed rows, with a
 * 2-byte pixel step and a width*2 row step. frame_updated counts frames and calls the listener,
 * and rgb_at turns a stored pixel into 0xRRGGBB.
 */
#include "hosts/device/emulated_display.h"

#include <cstddef>

namespace kelvaro::platform {

namespace {

constexpr uint16_t kRawFormat565 = 1;
constexpr uint16_t kRawFormat555 = 2;

// Widens a 5- or 6-bit field to 8 bits, repeating its top bits in the low ones.
uint32_t widen(uint32_t value, int bits) {
    // Example: the 5-bit value 0x1F becomes 0xF8 | (0x1F >> 2) = 0xFF, and the 6-bit value 0x3F
    // becomes 0xFC | 0x03 = 0xFF, so full intensity maps to 0xFF.
    return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

}  // namespace

// Any format other than 555 is stored as 565.
EmulatedDisplay::EmulatedDisplay(int width, int height, uint16_t format, bool raw_query)
    : width_(width),
      height_(height),
      format_(format == kRawFormat555 ? kRawFormat555 : kRawFormat565),
      raw_query_(raw_query),
      memory_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

int EmulatedDisplay::raw_frame_buffer(RawFrameBuffer& out) {
    if (!raw_query_) return 0;
    out.format = format_;
    out.bits_per_pixel = 16;
    out.frame = memory_.data();
    out.x_stride = 2;
    out.y_stride = width_ * 2;
    out.width = width_;
    out.height = height_;
    return 1;
}

GameDisplayProperties EmulatedDisplay::game_display_properties() {
    GameDisplayProperties p;
    p.width = static_cast<uint32_t>(width_);
    p.height = static_cast<uint32_t>(height_);
    p.x_pitch = 2;
    p.y_pitch = width_ * 2;
    p.bits_per_pixel = 16;
    p.format_flags = format_ == kRawFormat555 ? kGameFormat555 : kGameFormat565;
    return p;
}

bool EmulatedDisplay::open_game_display() {
    // Opening fails when the display was made unavailable, and begin_draw then returns null.
    game_display_open_ = game_display_available_;
    return game_display_open_;
}

void* EmulatedDisplay::begin_draw() {
    return game_display_open_ ? memory_.data() : nullptr;
}

void EmulatedDisplay::frame_updated() {
    ++frames_;
    if (listener_) listener_();
}

uint32_t EmulatedDisplay::rgb_at(int x, int y) const {
    uint32_t p = memory_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
    uint32_t r, g, b;
    if (format_ == kRawFormat555) {
        r = widen((p >> 10) & 0x1F, 5);
        g = widen((p >> 5) & 0x1F, 5);
    } else {
        r = widen((p >> 11) & 0x1F, 5);
        g = widen((p >> 5) & 0x3F, 6);
    }
    b = widen(p & 0x1F, 5);
    return (r << 16) | (g << 8) | b;
}

}  // namespace kelvaro::platform
