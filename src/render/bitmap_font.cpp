#include "render/bitmap_font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>

#include "config/log.h"
#include "render/primitives.h"

namespace kelvaro {

int64_t glyph_bytes(int32_t width, int32_t height, bool anti_aliased) {
    const int64_t bytes = (static_cast<int64_t>(width) * height + 7) / 8;
    return anti_aliased ? 4 * bytes : bytes;
}

namespace {

bool read_i32(std::istream& in, int32_t& value) {
    uint8_t b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    value =
        static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                             static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    return true;
}

void measure_ink(Glyph& g, int32_t height, bool anti_aliased) {
    g.ink_left = g.ink_top = INT32_MAX;
    g.ink_right = g.ink_bottom = -1;
    const uint8_t* image = g.image.get();
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < g.width; ++x) {
            const int64_t i = static_cast<int64_t>(y) * g.width + x;
            const bool ink = anti_aliased ? ((image[i >> 1] >> ((i & 1) ? 0 : 4)) & 15) != 0
                                          : (image[i >> 3] & (0x80 >> (i & 7))) != 0;
            if (!ink) continue;
            g.ink_left = std::min(g.ink_left, x);
            g.ink_right = std::max(g.ink_right, x);
            g.ink_top = std::min(g.ink_top, y);
            g.ink_bottom = std::max(g.ink_bottom, y);
        }
    }
}

// Reads the glyphs; on failure returns the reason for the log.
const char* read_font(std::istream& in, BitmapFont& font) {
    uint8_t flags[2];
    if (!read_i32(in, font.height) || !in.read(reinterpret_cast<char*>(flags), 2))
        return "file too short for its header";
    font.anti_aliased = flags[0];
    font.spare = flags[1];
    if (font.height < 1 || font.height > kMaxFontHeight) return "height out of range";
    for (Glyph& glyph : font.glyphs) {
        if (!read_i32(in, glyph.width)) return "file too short for its glyphs";
        if (glyph.width < 0 || glyph.width > kMaxGlyphWidth) return "glyph width out of range";
        const int64_t n = glyph_bytes(glyph.width, font.height, font.anti_aliased != 0);
        if (n == 0) continue;
        glyph.image.reset(new (std::nothrow) uint8_t[static_cast<size_t>(n)]);
        if (!glyph.image) return "out of memory";
        if (!in.read(reinterpret_cast<char*>(glyph.image.get()), n))
            return "file too short for its glyphs";
        measure_ink(glyph, font.height, font.anti_aliased != 0);
    }
    return nullptr;
}

}  // namespace

int load_font(const std::string& path, BitmapFont& font, Log* log) {
    release_font_glyphs(font);
    std::ifstream in(path, std::ios::binary);
    const char* error = in ? read_font(in, font) : "cannot open";
    if (!error) return 0;
    release_font_glyphs(font);
    font.height = 0;
    font.anti_aliased = 0;
    if (log) log->write(0, "Can't load font %s: %s", path.c_str(), error);
    return 1;
}

void release_font_glyphs(BitmapFont& font) {
    for (Glyph& glyph : font.glyphs) {
        glyph.image.reset();
        glyph.width = 0;
    }
}

namespace {

int64_t total_width(const BitmapFont& font, std::string_view text) {
    int64_t total = 0;
    for (const char c : text)
        if (const Glyph* g = font.glyph(static_cast<unsigned char>(c))) total += g->width;
    return total;
}

}  // namespace

int32_t text_width(const BitmapFont& font, std::string_view text) {
    return static_cast<int32_t>(total_width(font, text));
}

namespace {

// The clip window and the glyph rows every character of one draw_text call shares. The pen and
// the glyph row are 64-bit: a rectangle from a skin file may sit at either end of the 32-bit
// range, and the pen may run past it.
struct TextClip {
    int32_t left, right, top, bottom;
    int32_t rows;  // glyph rows drawn
    int64_t y;     // surface row of glyph row 0
};

// One pixel of anti-aliased coverage c: 15 ink, 0 nothing, else blended through the level
// 15 - c that the existing pixel keeps (level 0 gives the colour itself). Edge coverage is
// unpredictable, so this has no branch: the blend is always made and a select keeps the pixel
// for coverage 0.
inline void cover(Pixel* d, int c, Pixel colour) {
    const Pixel existing = *d;
    const Pixel blended = blend_pixel(colour, existing, 15 - c);
    *d = c != 0 ? blended : existing;
}

// count (>= 1) pixels of an anti-aliased glyph from nibble n of its stream. Two pixels share a
// byte; an empty byte, the commonest, is skipped whole.
void coverage_run(const uint8_t* image, int64_t n, int32_t count, Pixel* d, int32_t step,
                  Pixel colour) {
    const uint8_t* p = image + (n >> 1);
    if (n & 1) {
        cover(d, *p & 15, colour);
        ++p;
        d += step;
        --count;
    }
    for (; count >= 2; count -= 2, ++p, d += 2 * step) {
        const uint8_t b = *p;
        if (b == 0) continue;
        if (b == 0xFF) {
            d[0] = colour;
            d[step] = colour;
            continue;
        }
        cover(d, b >> 4, colour);
        cover(d + step, b & 15, colour);
    }
    if (count > 0) cover(d, *p >> 4, colour);
}

// count pixels of a one-bit glyph from bit n of its stream, a byte at a time.
void ink_run(const uint8_t* image, int64_t n, int32_t count, Pixel* d, int32_t step, Pixel colour) {
    const uint8_t* p = image + (n >> 3);
    int skip = static_cast<int>(n & 7);
    while (count > 0) {
        const int take = std::min(8 - skip, count);
        const unsigned bits = static_cast<uint8_t>(*p++ << skip);
        if (bits)
            for (int i = 0; i < take; ++i)
                if (bits & (0x80u >> i)) d[i * step] = colour;
        d += take * step;
        count -= take;
        skip = 0;
    }
}

void draw_glyph(Surface& s, const Glyph& g, bool anti_aliased, int64_t pen, const TextClip& c,
                Pixel colour) {
    const uint8_t* image = g.image.get();
    if (!image || pen > c.right) return;
    const int32_t w = g.width;
    // The part of each row inside the clip columns and the ink; the pixels around it have no
    // coverage, so skipping them changes nothing.
    const int64_t first = std::max<int64_t>({0, c.left - pen, g.ink_left});
    const int64_t last = std::min<int64_t>({w - 1, c.right - pen, g.ink_right});
    if (first > last) return;
    const auto column = static_cast<int32_t>(pen + first);
    const auto count = static_cast<int32_t>(last - first + 1);
    const int32_t rows = std::min(c.rows, g.ink_bottom == INT32_MAX ? c.rows : g.ink_bottom + 1);
    for (int32_t k = std::max(0, g.ink_top); k < rows; ++k) {
        const int64_t y = c.y + k;
        if (y > c.bottom) break;
        if (y < c.top) continue;
        Pixel* d = s.at(column, static_cast<int32_t>(y));
        const int64_t n = static_cast<int64_t>(k) * w + first;
        if (anti_aliased)
            coverage_run(image, n, count, d, s.x_pitch, colour);
        else
            ink_run(image, n, count, d, s.x_pitch, colour);
    }
}

// Floor of half a signed 64-bit value: an odd negative remainder rounds down like the device's
// shift.
int64_t half_down(int64_t v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

}  // namespace

int32_t draw_text(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* text,
                  int32_t count, const BitmapFont& font, Pixel colour, bool centre_h, bool centre_v,
                  int32_t x_offset, int32_t y_offset) {
    if (y1 >= s.height || y2 < 0) return 0;
    TextClip c;
    c.rows = static_cast<int32_t>(std::min<int64_t>(int64_t{y2} - y1, font.height));
    int64_t x = x1;
    if (centre_h) {
        const int64_t total =
            text && count > 0 ? total_width(font, std::string_view(text, count)) : 0;
        x = std::max<int64_t>(x1, x1 + half_down(int64_t{x2} - total - x1));
    }
    int64_t y = y1;
    if (centre_v) y = y1 + half_down(int64_t{y2} - font.height - y1);
    c.left = std::max(x1, 0);
    c.right = std::min(x2, s.width - 1);
    c.top = std::max(y1, 0);
    c.bottom = std::min(y2, s.height - 1);
    c.y = y + y_offset;
    int64_t pen = x + x_offset;
    const bool drawable = s.drawable();
    for (int32_t i = 0; text && i < count; ++i) {
        const Glyph* g = font.glyph(static_cast<unsigned char>(text[i]));
        if (!g) continue;
        if (drawable) draw_glyph(s, *g, font.anti_aliased != 0, pen, c, colour);
        pen += g->width;
    }
    // The advance wraps to 32 bits like the rest of the skin arithmetic.
    return static_cast<int32_t>(pen - c.left);
}

int32_t draw_multiline_text(Surface& s, const TextString& text, const Rect& r,
                            const BitmapFont& font, Pixel colour, uint8_t flags, int32_t* widest,
                            int32_t x_offset, int32_t y_offset) {
    const std::string_view all(text.data() ? text.data() : "", static_cast<size_t>(text.length()));
    int32_t lines = 1;
    for (size_t at = all.find("\\n"); at != std::string_view::npos; at = all.find("\\n", at + 2))
        ++lines;
    if (flags & 2) {
        const int64_t shift = static_cast<int64_t>(1 - lines) * font.height;
        y_offset = static_cast<int32_t>(y_offset + half_down(shift));  // wraps to 32 bits
    }
    size_t from = 0;
    for (int32_t i = 0; i < lines; ++i) {
        size_t end = all.find("\\n", from);
        if (end == std::string_view::npos) end = all.size();
        const int32_t advance =
            draw_text(s, r.left, r.top, r.right, r.bottom, all.data() + from,
                      static_cast<int32_t>(end - from), font, colour, flags & 1, flags & 2,
                      x_offset, static_cast<int32_t>(y_offset + i * int64_t{font.height}));
        if (widest && advance > *widest) *widest = advance;
        from = end + 2;
    }
    return static_cast<int32_t>(int64_t{lines} * font.height);  // wraps to 32 bits
}

}  // namespace kelvaro
