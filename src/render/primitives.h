#pragma once

#include <cstdint>

#include "config/rect.h"
#include "render/picture.h"
#include "render/surface.h"

namespace kelvaro {

struct RenderState;

// Transparency levels are sixteenths that the existing pixel keeps: 0 opaque, 15 nearly clear.

// Key colour meaning "no key": white can never be a key colour.
inline constexpr Pixel kNoKey = 0xFFFF;

// The blend of new pixel n over existing pixel e at level a, field by field in the RGB565 split
// (red 11-15, green 6-10, blue 0-4) whatever the surface format; bit 5 comes from n.
// Each field is F(n) + floor(a × (F(e) − F(n)) / 16), which equals
// floor(((16 − a) × F(n) + a × F(e)) / 16): no negative terms, so the three fields can be
// spread apart in one 32-bit word (green moved up to bits 22-26) and weighted with two
// multiplications. Every weighted field stays below 2^9, so none reaches the next.
inline uint32_t spread_fields(Pixel p) {
    return (p & 0xF81Fu) | (static_cast<uint32_t>(p & 0x07C0u) << 16);
}
inline Pixel blend_spread(uint32_t n_spread, Pixel n, Pixel e, int a) {
    const uint32_t sum =
        static_cast<uint32_t>(16 - a) * n_spread + static_cast<uint32_t>(a) * spread_fields(e);
    const uint32_t fields = (sum >> 4) & 0x07C0F81Fu;
    return static_cast<Pixel>((fields & 0xF81Fu) | (fields >> 16) | (n & 0x20u));
}
inline Pixel blend_pixel(Pixel n, Pixel e, int a) {
    return blend_spread(spread_fields(n), n, e, a);
}

// The same blend for loops the compiler vectorises: the new pixel's fields kept apart, and each
// field F(n) + (a × (F(e) − F(n)) >> 4) in 16-bit steps (every product fits in 16 bits, and the
// arithmetic shift is the floor).
struct SplitPixel {
    int16_t r, g, b;
    uint16_t bit5;
    explicit SplitPixel(Pixel n)
        : r(static_cast<int16_t>(n >> 11)),
          g(static_cast<int16_t>((n >> 6) & 31)),
          b(static_cast<int16_t>(n & 31)),
          bit5(n & 0x20u) {}
};
inline Pixel blend_split(const SplitPixel& n, Pixel e, int16_t a) {
    const auto field = [a](int16_t n_field, int e_field) {
        const auto product = static_cast<int16_t>(a * (e_field - n_field));
        return static_cast<uint16_t>(n_field + static_cast<int16_t>(product >> 4));
    };
    const uint16_t r = field(n.r, e >> 11);
    const uint16_t g = field(n.g, (e >> 6) & 31);
    const uint16_t b = field(n.b, e & 31);
    return static_cast<Pixel>((r << 11) | (g << 6) | n.bit5 | b);
}

// Every primitive clips to the surface and draws nothing on a surface that is not drawable.
// Coordinates are inclusive corners.
void fill_rect(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour, int level);
void horizontal_line(Surface& s, int32_t y, int32_t x1, int32_t x2, Pixel colour, int level);
// The top-left corner belongs to both the top and the left side: blended twice when translucent.
void rect_outline(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
                  int level);
// An isosceles triangle inside the rectangle, its base the top row (apex down) or the bottom
// row (apex up).
void triangle_outline(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
                      bool apex_up, int level);
void filled_triangle(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
                     bool apex_up, int level);
// From the top colour value on row y1 to the bottom colour value on row y2.
void vertical_gradient(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColourValue top,
                       ColourValue bottom, int level);

// How blit lays a picture's pixels down: those equal to key are left out (none with kNoKey), the
// others written (level 0) or blended at the transparency level.
struct Blit {
    Pixel key = kNoKey;
    int level = 0;
};

// Copies the source area of the picture (inclusive corners) to the surface, its top-left corner
// at `at`. 0 when the arguments are invalid (picture without pixels, empty source or one not
// inside the picture, surface not 16-bit); else 1, also when clipping leaves nothing to draw.
// Opaque unkeyed blits copy whole rows.
int blit(Surface& s, Point at, const Picture& picture, const Rect& source, Blit how = {});

// The picture in the box without scaling: cut on the right and bottom when larger, centred
// horizontally (flags bit 0) or vertically (bit 1) when smaller.
int centred_picture(Surface& s, const Rect& box, const Picture& picture, uint8_t flags);

// How a skinned element's rectangle is painted; the values are the skin files' style codes.
enum class PaintStyle : uint8_t {
    None = 0,
    Gradient = 1,
    Fill = 2,
    Outline = 3,
    BottomLine = 4,
    TriangleDown = 5,  // outlines, apex down or up
    TriangleUp = 6,
    FilledTriangleDown = 7,
    FilledTriangleUp = 8,
    Picture = 9,
    KeyedPicture = 10,  // the colour is the key
};

// Everything paint_style needs of an element.
struct Paint {
    PaintStyle style = PaintStyle::None;
    int level = 0;
    Pixel colour = 0;
    ColourValue gradient_top = 0, gradient_bottom = 0;
    const Picture* picture = nullptr;
};

// Paints a skinned element's rectangle; the pictures start at `source` in the picture.
void paint_style(Surface& s, const Rect& r, const Paint& paint, Point source = {});

// How a whole screen is filled; the values are the skin files' style codes.
enum class BackgroundStyle : uint8_t {
    None = 0,
    Black = 1,
    White = 2,
    Colour = 3,
    Picture = 4,
};

struct Background {
    BackgroundStyle style = BackgroundStyle::None;
    int level = 0;
    Pixel colour = 0;
    const Picture* picture = nullptr;
};

// Fills a whole screen. The level applies only when the target is the state's second back
// surface.
void paint_background(Surface& s, const RenderState& state, const Background& background);

}  // namespace kelvaro
