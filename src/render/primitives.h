#pragma once

#include <cstdint>

#include "config/rect.h"
#include "render/picture.h"
#include "render/surface.h"

namespace kelvaro {

struct RenderState;

// Transparency levels are sixteenths that the existing pixel keeps: 0 opaque, 15 nearly clear.
// A style byte holds the style code in its low nibble and the level in its high nibble.
inline uint8_t style_code(uint8_t style) {
    return style & 0x0F;
}
inline int style_level(uint8_t style) {
    return style >> 4;
}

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

// Copies the w × h area of the picture at (sx, sy) to (x, y), leaving out pixels equal to key
// (unless key is kNoKey). 0 when the arguments are invalid (null picture or pixels, empty size,
// negative source, area not inside the picture, surface not 16-bit); else 1, also when clipping
// leaves nothing to draw.
int draw_picture(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture,
                 int32_t sx, int32_t sy, Pixel key, int level);
inline int draw_picture(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h,
                        const Picture* picture, int32_t sx, int32_t sy, int level) {
    return draw_picture(s, x, y, w, h, picture, sx, sy, kNoKey, level);
}
inline int draw_keyed_picture(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h,
                              const Picture* picture, Pixel key, int32_t sx, int32_t sy,
                              int level) {
    return draw_picture(s, x, y, w, h, picture, sx, sy, key, level);
}
// The opaque fast path of draw_picture: one block copy per row.
int copy_picture(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, const Picture* picture,
                 int32_t sx, int32_t sy);
// The picture in the rectangle without scaling: cut on the right and bottom when larger,
// centred horizontally (flags bit 0) or vertically (bit 1) when smaller.
int centred_picture(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    const Picture* picture, uint8_t flags);

// Paints a skinned element's rectangle by its style byte: 1 gradient, 2 fill, 3 outline,
// 4 bottom line, 5/6 triangle outline apex down/up, 7/8 filled triangle apex down/up, 9 picture,
// 10 keyed picture (colour is the key); others nothing.
void paint_style(Surface& s, const Rect& r, uint8_t style, Pixel colour, ColourValue gradient1,
                 ColourValue gradient2, const Picture* picture, int32_t sx, int32_t sy);

// Fills a whole screen: 1 black, 2 white, 3 colour, 4 the picture; others nothing. The style's
// level applies only when the target is the state's second back surface.
void paint_background(uint8_t style, Surface& s, const RenderState& state, Pixel colour,
                      const Picture* picture);

}  // namespace kelvaro
