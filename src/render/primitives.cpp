#include "render/primitives.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

#include "render/render_state.h"

namespace kelvaro {

namespace {

// Translucent colour over a run; the contiguous loop vectorises eight pixels at a time.
void blend_run(Pixel* p, int32_t step, int32_t n, Pixel colour, int a) {
    if (step != 1) {
        for (int32_t i = 0; i < n; ++i, p += step) *p = blend_pixel(colour, *p, a);
        return;
    }
    const SplitPixel split(colour);
    const auto level = static_cast<int16_t>(a);
    for (int32_t i = 0; i < n; ++i) p[i] = blend_split(split, p[i], level);
}

// Long runs go through the C library's wide-character fill, two pixels a character: stores
// only, the widest the machine has.
void fill_pixels(Pixel* p, int32_t n, Pixel colour) {
    static_assert(sizeof(wchar_t) == 4 && alignof(wchar_t) == 4);
    if (n <= 256) {
        std::fill_n(p, n, colour);
        return;
    }
    if (reinterpret_cast<uintptr_t>(p) % 4 != 0) {
        *p++ = colour;
        --n;
    }
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(colour * 0x10001u),
                 static_cast<size_t>(n / 2));
    if (n % 2 != 0) p[n - 1] = colour;
}

// Writes or blends colour into n pixels starting at p, stepping by step pixels.
void paint_run(Pixel* p, int32_t step, int32_t n, Pixel colour, int level) {
    if (n <= 0) return;
    if (level > 0) {
        blend_run(p, step, n, colour, level);
    } else if (step == 1) {
        fill_pixels(p, n, colour);
    } else {
        for (int32_t i = 0; i < n; ++i, p += step) *p = colour;
    }
}

void paint_pixel(Pixel* p, Pixel colour, int level) {
    *p = level > 0 ? blend_pixel(colour, *p, level) : colour;
}

// Columns x1..x2 of row y, clipped to the surface's columns; the row must be inside.
void paint_span(Surface& s, int32_t y, int32_t x1, int32_t x2, Pixel colour, int level) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.width - 1);
    if (x1 > x2) return;
    paint_run(s.at(x1, y), s.x_pitch, x2 - x1 + 1, colour, level);
}

// How many rows above the surface a triangle steps through before skipping them at once.
constexpr int64_t kSteppedRowsAbove = 1 << 16;

void triangle(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
              bool apex_up, int level, bool filled) {
    if (!s.drawable() || y2 < 0 || y1 >= s.height || y1 > y2) return;
    // 64-bit: rectangles from a skin file may span the whole 32-bit range.
    const int64_t half = (static_cast<int64_t>(x2) - x1 + 1) >> 1;
    float step = static_cast<float>(half) / static_cast<float>(static_cast<int64_t>(y2) - y1 + 1);
    int64_t left_start = x1, right_start = x2;
    const int32_t base_row = apex_up ? y2 : y1;
    if (apex_up) {
        left_start = right_start = x1 + half;
        step = -step;
    }
    // Rows above the surface only advance the running offset. A short stretch of them is
    // stepped through, so the offset is the one the row-by-row sum gives; a far one (a top near
    // the lowest 32-bit value) is skipped in one multiplication instead of billions of steps.
    float v = 0.0f;
    int32_t y = y1;
    if (y < 0) {
        const int64_t above = -static_cast<int64_t>(y);
        if (above <= kSteppedRowsAbove) {
            for (int64_t i = 0; i < above; ++i) v += step;
        } else {
            v = static_cast<float>(static_cast<double>(step) * static_cast<double>(above));
        }
        y = 0;
    }
    for (; y <= y2; ++y, v += step) {
        if (y >= s.height) break;
        const auto k = static_cast<int64_t>(v);
        const int64_t left = left_start + k, right = right_start - k;
        if (filled || y == base_row) {
            paint_span(s, y, static_cast<int32_t>(std::clamp<int64_t>(left, -1, s.width)),
                       static_cast<int32_t>(std::clamp<int64_t>(right, -1, s.width)), colour,
                       level);
            continue;
        }
        if (left >= 0 && left < s.width)
            paint_pixel(s.at(static_cast<int32_t>(left), y), colour, level);
        if (right < s.width && right >= 0)
            paint_pixel(s.at(static_cast<int32_t>(right), y), colour, level);
    }
}

// Shared checks and clipping of the picture primitives. Returns 0 for invalid arguments,
// 1 with w or h <= 0 when nothing is left to draw, 1 with the clipped area otherwise.
int clip_picture(const Surface& s, int32_t& x, int32_t& y, int32_t& w, int32_t& h,
                 const Picture& picture, int32_t& sx, int32_t& sy) {
    if (!s.base || !picture.pixels || w <= 0 || h <= 0 || sx < 0 || sy < 0) return 0;
    if (static_cast<int64_t>(sx) + w > picture.width ||
        static_cast<int64_t>(sy) + h > picture.height)
        return 0;
    if (x > s.width || y > s.height) {
        w = 0;
        return 1;
    }
    // Wholly left of or above the surface: nothing to draw (and no offset to overflow).
    if (static_cast<int64_t>(x) + w <= 0 || static_cast<int64_t>(y) + h <= 0) {
        w = 0;
        return 1;
    }
    if (x < 0) {
        w += x;
        sx -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        sy -= y;
        y = 0;
    }
    w = std::min(w, s.width - x);
    h = std::min(h, s.height - y);
    if (s.bits_per_pixel != 16) return 0;
    return 1;
}

// The size of an inclusive range, kept inside 32 bits.
int32_t clamped_size(int32_t from, int32_t to) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(to) - from + 1, INT32_MIN, INT32_MAX));
}

}  // namespace

void fill_rect(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
               int level) {
    if (!s.drawable() || y2 < 0 || y1 >= s.height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.width - 1);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, s.height - 1);
    if (x1 > x2) return;
    // Whole rows of packed memory are one run.
    if (x1 == 0 && x2 == s.width - 1 && s.natural_layout()) {
        paint_run(s.at(0, y1), 1, (y2 - y1 + 1) * s.width, colour, level);
        return;
    }
    for (int32_t y = y1; y <= y2; ++y)
        paint_run(s.at(x1, y), s.x_pitch, x2 - x1 + 1, colour, level);
}

void horizontal_line(Surface& s, int32_t y, int32_t x1, int32_t x2, Pixel colour, int level) {
    if (!s.drawable() || y < 0 || y >= s.height) return;
    paint_span(s, y, x1, x2, colour, level);
}

void rect_outline(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
                  int level) {
    if (!s.drawable() || y2 < 0 || y1 >= s.height) return;
    const bool left_visible = x1 >= 0, right_visible = x2 < s.width;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.width - 1);
    // The top and bottom run from x1 to x2 - 1: empty unless x1 < x2 (which also keeps x2 - 1
    // from overflowing when the right edge is the lowest 32-bit value).
    if (x1 < x2) {
        if (y1 >= 0) paint_span(s, y1, x1, x2 - 1, colour, level);
        if (y2 < s.height) paint_span(s, y2, x1, x2 - 1, colour, level);
    }
    const int32_t top = std::max(y1, 0);
    // A side beyond the other edge of the surface has no column to draw.
    if (left_visible && x1 < s.width) {
        const int32_t end = y2 < s.height ? y2 : s.height;
        paint_run(s.at(x1, top), s.y_pitch, end - top, colour, level);
    }
    if (right_visible && x2 >= 0) {
        const int32_t last = std::min(y2, s.height - 1);
        paint_run(s.at(x2, top), s.y_pitch, last - top + 1, colour, level);
    }
}

void triangle_outline(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
                      bool apex_up, int level) {
    triangle(s, x1, y1, x2, y2, colour, apex_up, level, false);
}

void filled_triangle(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Pixel colour,
                     bool apex_up, int level) {
    triangle(s, x1, y1, x2, y2, colour, apex_up, level, true);
}

void vertical_gradient(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColourValue top,
                       ColourValue bottom, int level) {
    if (!s.drawable() || y2 < 0 || y1 >= s.height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.width - 1);
    if (y1 > y2) return;
    float r = static_cast<float>(top & 0xFF);
    float g = static_cast<float>((top >> 8) & 0xFF);
    float b = static_cast<float>((top >> 16) & 0xFF);
    // A one-row gradient has no slope (and must not divide by zero).
    const float d = y2 > y1 ? 1.0f / static_cast<float>(static_cast<int64_t>(y2) - y1) : 0.0f;
    const float dr = (static_cast<float>(bottom & 0xFF) - r) * d;
    const float dg = (static_cast<float>((bottom >> 8) & 0xFF) - g) * d;
    const float db = (static_cast<float>((bottom >> 16) & 0xFF) - b) * d;
    int32_t y = y1;
    if (y < 0) {
        const float skipped = static_cast<float>(-static_cast<int64_t>(y));
        r += skipped * dr;
        g += skipped * dg;
        b += skipped * db;
        y = 0;
    }
    const auto channel = [](float c) {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(c) + 0.5) & 0xFF);
    };
    for (; y <= y2 && y < s.height; ++y) {
        const ColourValue row = channel(r) | (channel(g) << 8) | (channel(b) << 16);
        r += dr;
        g += dg;
        b += db;
        if (x1 <= x2) paint_run(s.at(x1, y), s.x_pitch, x2 - x1 + 1, convert_colour(s, row), level);
    }
}

int blit(Surface& s, Point at, const Picture& picture, const Rect& source, Blit how) {
    int32_t x = at.x, y = at.y, sx = source.left, sy = source.top;
    int32_t w = clamped_size(source.left, source.right);
    int32_t h = clamped_size(source.top, source.bottom);
    if (!clip_picture(s, x, y, w, h, picture, sx, sy)) return 0;
    if (w <= 0 || h <= 0) return 1;
    const bool keyed = how.key != kNoKey;
    const int32_t step = s.x_pitch;
    if (!keyed && how.level == 0 && step == 1) {
        // Whole rows of both the picture and packed memory are one block.
        if (sx == 0 && w == picture.width && x == 0 && w == s.y_pitch) {
            std::memcpy(s.at(0, y), picture.row(sy), static_cast<size_t>(w) * h * 2);
            return 1;
        }
        for (int32_t row = 0; row < h; ++row)
            std::memcpy(s.at(x, y + row), picture.row(sy + row) + sx, static_cast<size_t>(w) * 2);
        return 1;
    }
    for (int32_t row = 0; row < h; ++row) {
        const Pixel* from = picture.row(sy + row) + sx;
        Pixel* to = s.at(x, y + row);
        if (step == 1 && how.level == 0) {
            for (int32_t i = 0; i < w; ++i) to[i] = from[i] == how.key ? to[i] : from[i];
            continue;
        }
        for (int32_t i = 0; i < w; ++i, to += step) {
            const Pixel p = from[i];
            if (keyed && p == how.key) continue;
            *to = how.level > 0 ? blend_pixel(p, *to, how.level) : p;
        }
    }
    return 1;
}

int centred_picture(Surface& s, const Rect& box, const Picture& picture, uint8_t flags) {
    Point at{box.left, box.top};
    int32_t w = clamped_size(box.left, box.right), h = clamped_size(box.top, box.bottom);
    if (w >= picture.width) {
        if (flags & 1) at.x += (w - picture.width) >> 1;
        w = picture.width;
    }
    if (h >= picture.height) {
        if (flags & 2) at.y += (h - picture.height) >> 1;
        h = picture.height;
    }
    return blit(s, at, picture, rect_of_size(0, 0, w, h));
}

void paint_style(Surface& s, const Rect& r, const Paint& paint, Point source) {
    const int level = paint.level;
    switch (paint.style) {
        case PaintStyle::None:
            break;
        case PaintStyle::Gradient:
            vertical_gradient(s, r.left, r.top, r.right, r.bottom, paint.gradient_top,
                              paint.gradient_bottom, level);
            break;
        case PaintStyle::Fill:
            fill_rect(s, r.left, r.top, r.right, r.bottom, paint.colour, level);
            break;
        case PaintStyle::Outline:
            rect_outline(s, r.left, r.top, r.right, r.bottom, paint.colour, level);
            break;
        case PaintStyle::BottomLine:
            horizontal_line(s, r.bottom, r.left, r.right, paint.colour, level);
            break;
        case PaintStyle::TriangleDown:
        case PaintStyle::TriangleUp:
        case PaintStyle::FilledTriangleDown:
        case PaintStyle::FilledTriangleUp: {
            const bool apex_up = paint.style == PaintStyle::TriangleUp ||
                                 paint.style == PaintStyle::FilledTriangleUp;
            const bool filled = paint.style == PaintStyle::FilledTriangleDown ||
                                paint.style == PaintStyle::FilledTriangleUp;
            triangle(s, r.left, r.top, r.right, r.bottom, paint.colour, apex_up, level, filled);
            break;
        }
        case PaintStyle::Picture:
        case PaintStyle::KeyedPicture: {
            if (!paint.picture) break;
            const Pixel key = paint.style == PaintStyle::KeyedPicture ? paint.colour : kNoKey;
            blit(s, {r.left, r.top}, *paint.picture,
                 rect_of_size(source.x, source.y, clamped_size(r.left, r.right),
                              clamped_size(r.top, r.bottom)),
                 {key, level});
            break;
        }
    }
}

void paint_background(Surface& s, const RenderState& state, const Background& background) {
    if (!s.drawable()) return;
    const int level = &s == &state.second_back ? background.level : 0;
    switch (background.style) {
        case BackgroundStyle::None:
            break;
        case BackgroundStyle::Black:
        case BackgroundStyle::White: {
            const Pixel fill = background.style == BackgroundStyle::Black ? 0x0000 : 0xFFFF;
            if (s.buffer)
                std::fill_n(s.buffer.get(), s.buffer_pixels(), fill);
            else
                fill_rect(s, 0, 0, s.width - 1, s.height - 1, fill, 0);
            break;
        }
        case BackgroundStyle::Colour:
            fill_rect(s, 0, 0, s.width - 1, s.height - 1, background.colour, level);
            break;
        case BackgroundStyle::Picture:
            if (background.picture)
                blit(s, {0, 0}, *background.picture, rect_of_size(0, 0, s.width, s.height),
                     {kNoKey, level});
            break;
    }
}

}  // namespace kelvaro
