#pragma once

#include <cstdint>
#include <memory>

namespace kelvaro {

namespace platform {
class Display;
struct RawFrameBuffer;
}  // namespace platform

// A 16-bit pixel value in a Surface's own format.
using Pixel = uint16_t;
// A colour as configuration files give it: red in bits 0-7, green 8-15, blue 16-23.
using ColourValue = uint32_t;

inline constexpr uint16_t kFormatRGB565 = 1;
inline constexpr uint16_t kFormatRGB555 = 2;

// A 16-bit drawing surface: an off-screen buffer it owns, or the display's frame buffer. Pixel
// (x, y) is base[x * x_pitch + y * y_pitch]; pitches may be negative (a rotated or mirrored
// frame buffer), so every primitive goes through them. Every drawable pixel lies between
// base + lowest_offset and base + highest_offset.
struct Surface {
    Pixel* base = nullptr;
    std::unique_ptr<Pixel[]> buffer;  // owned pixels, or null (the frame surface)

    // The display's description: these seven are what the raw frame-buffer query reports.
    uint16_t pixel_format = 0;  // kFormatRGB565, kFormatRGB555, else unknown
    uint16_t bits_per_pixel = 0;
    void* frame_pointer = nullptr;  // informational
    int32_t x_pitch_bytes = 0;
    int32_t y_pitch_bytes = 0;
    int32_t width = 0;
    int32_t height = 0;  // drawable rows: display rows less both margins

    int32_t x_pitch = 0;  // pixels
    int32_t y_pitch = 0;  // pixels
    int32_t top_margin = 0;
    int32_t bottom_margin = 0;
    int32_t lowest_offset = 0;
    int32_t highest_offset = 0;

    bool drawable() const { return base != nullptr && bits_per_pixel == 16; }
    Pixel* at(int32_t x, int32_t y) const { return base + x * x_pitch + y * y_pitch; }
    // x pitch one pixel and rows packed: rows can be copied as blocks.
    bool natural_layout() const { return x_pitch == 1 && y_pitch == width; }
    int32_t buffer_pixels() const { return buffer ? highest_offset - lowest_offset + 1 : 0; }
};

// Describes the surface from the display (the raw frame-buffer record, or the game display's
// properties when the driver does not answer) and sizes it: the margins are stored only when
// keep_margins is set; height becomes the display's rows less top and bottom.
void configure_surface(Surface& surface, platform::Display& display, int32_t top, int32_t bottom,
                       bool keep_margins);
// The same from a description already at hand.
void configure_surface(Surface& surface, const platform::RawFrameBuffer& description, int32_t top,
                       int32_t bottom, bool keep_margins);

// Allocates the pixels of an unallocated 16-bit surface. False (base stays null) otherwise.
bool allocate_surface(Surface& surface);

// Binds the frame surface to the display's memory: address is display pixel (0, 0); the
// drawing area starts top_margin rows below it.
void attach_surface(Surface& frame, Pixel* address);

// An allocated off-screen surface of the natural layout, for tests, tools and the simulator.
bool make_memory_surface(Surface& surface, int32_t width, int32_t height,
                         uint16_t format = kFormatRGB565);

// The surface's pixel value for a colour value; 0 for an unknown format or depth. The low 3
// bits of every component are dropped, without rounding.
Pixel convert_colour(const Surface& surface, ColourValue colour);
Pixel convert_colour(uint16_t pixel_format, uint16_t bits_per_pixel, ColourValue colour);

// Copies a whole screen from source's buffer into destination's drawing area (below its top
// margin). False, copying nothing, unless both are 16-bit, source owns a buffer and holds at
// least destination's rows.
bool present(Surface& destination, const Surface& source);

// Shows the strip [left | right] through a window whose left edge lies split pixels before the
// seam: the first split pixels of each frame row come from the end of left's row, the rest
// from the start of right's row. split = 0 shows right only, split = width left only.
bool compose_side_by_side(Surface& frame, const Surface& left, const Surface& right, int32_t split);

// One step of a slide without a second back surface: step > 0 pushes the frame's picture right
// by step and fills the first split columns from the end of back's rows; step <= 0 pushes it
// left and fills from column split with the start of back's rows.
bool shift_and_fill(Surface& frame, const Surface& back, int32_t split, int32_t step);

}  // namespace kelvaro
