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

int32_t text_width(const BitmapFont& font, std::string_view text) {
    int32_t total = 0;
    for (const char c : text)
        if (const Glyph* g = font.glyph(static_cast<unsigned char>(c))) total += g->width;
    return total;
}

namespace {

// The clip window and the glyph rows every character of one draw_text call shares.
struct TextClip {
    int32_t left, right, top, bottom;
    int32_t rows;  // glyph rows drawn
    int32_t y;     // surface row of glyph row 0
};

void draw_glyph(Surface& s, const Glyph& g, bool anti_aliased, int32_t pen, const TextClip& c,
                Pixel colour) {
    const uint8_t* image = g.image.get();
    if (!image || pen > c.right) return;
    const int32_t w = g.width;
    // The part of each row inside the clip columns; bits before it are skipped, not read.
    const int32_t first = std::max(0, c.left - pen);
    const int32_t last = std::min(w - 1, c.right - pen);
    for (int32_t k = 0; k < c.rows; ++k) {
        const int32_t y = c.y + k;
        if (y > c.bottom) break;
        if (y < c.top) continue;
        Pixel* row = s.at(pen, y);
        const int64_t start = static_cast<int64_t>(k) * w;
        for (int32_t l = first; l <= last; ++l) {
            const int64_t bit = start + l;
            if (!anti_aliased) {
                if (image[bit >> 3] & (0x80 >> (bit & 7))) row[l * s.x_pitch] = colour;
                continue;
            }
            const int coverage = (image[bit >> 1] >> ((bit & 1) ? 0 : 4)) & 15;
            if (coverage == 15)
                row[l * s.x_pitch] = colour;
            else if (coverage != 0)
                row[l * s.x_pitch] = blend_pixel(colour, row[l * s.x_pitch], 15 - coverage);
        }
    }
}

}  // namespace

int32_t draw_text(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* text,
                  int32_t count, const BitmapFont& font, Pixel colour, bool centre_h, bool centre_v,
                  int32_t x_offset, int32_t y_offset) {
    if (y1 >= s.height || y2 < 0) return 0;
    TextClip c;
    c.rows = std::min(y2 - y1, font.height);
    int32_t x = x1;
    if (centre_h) {
        const int32_t total =
            text && count > 0 ? text_width(font, std::string_view(text, count)) : 0;
        // Floor division: an odd negative remainder rounds down like the device's shift.
        const int32_t slack = x2 - total - x1;
        x = std::max(x1, x1 + (slack >= 0 ? slack / 2 : -((-slack + 1) / 2)));
    }
    int32_t y = y1;
    if (centre_v) {
        const int32_t slack = y2 - font.height - y1;
        y = y1 + (slack >= 0 ? slack / 2 : -((-slack + 1) / 2));
    }
    c.left = std::max(x1, 0);
    c.right = std::min(x2, s.width - 1);
    c.top = std::max(y1, 0);
    c.bottom = std::min(y2, s.height - 1);
    c.y = y + y_offset;
    int32_t pen = x + x_offset;
    const bool drawable = s.drawable();
    for (int32_t i = 0; text && i < count; ++i) {
        const Glyph* g = font.glyph(static_cast<unsigned char>(text[i]));
        if (!g) continue;
        if (drawable) draw_glyph(s, *g, font.anti_aliased != 0, pen, c, colour);
        pen += g->width;
    }
    return pen - c.left;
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
        y_offset += static_cast<int32_t>(shift >= 0 ? shift / 2 : -((-shift + 1) / 2));
    }
    size_t from = 0;
    for (int32_t i = 0; i < lines; ++i) {
        size_t end = all.find("\\n", from);
        if (end == std::string_view::npos) end = all.size();
        const int32_t advance = draw_text(s, r.left, r.top, r.right, r.bottom, all.data() + from,
                                          static_cast<int32_t>(end - from), font, colour, flags & 1,
                                          flags & 2, x_offset, y_offset + i * font.height);
        if (widest && advance > *widest) *widest = advance;
        from = end + 2;
    }
    return lines * font.height;
}

}  // namespace kelvaro
