#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "config/rect.h"
#include "config/text_string.h"
#include "render/surface.h"

namespace kelvaro {

class Log;

// One pre-rendered character: its width and its pixels as one bit stream, rows back to back
// without byte alignment (one bit per pixel, most significant first, or one coverage nibble per
// pixel, high nibble first, 15 = full ink).
struct Glyph {
    int32_t width = 0;
    std::unique_ptr<uint8_t[]> image;
    // The rows and columns that hold ink, found when the font is loaded; drawing skips the
    // empty margins around them. The defaults cover the whole glyph.
    int32_t ink_left = 0, ink_top = 0, ink_right = INT32_MAX, ink_bottom = INT32_MAX;
};

inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 224;  // codes 32..255

// A skin font. The file: height (int32 LE), anti-aliased flag byte, spare byte, then for codes
// 32..255 the width (int32 LE) and glyph_bytes() image bytes.
struct BitmapFont {
    TextString name;  // the skin key that named the file, e.g. Font3
    int32_t height = 0;
    uint8_t anti_aliased = 0;
    uint8_t spare = 0;
    std::array<Glyph, kGlyphCount> glyphs;

    // Null for codes 0..31, which have no glyph.
    const Glyph* glyph(unsigned char code) const {
        return code < kFirstGlyph ? nullptr : &glyphs[code - kFirstGlyph];
    }
};

// Image bytes of a glyph record: ceil(w × h / 8), four times that when anti-aliased.
int64_t glyph_bytes(int32_t width, int32_t height, bool anti_aliased);

// Glyph limits a font file may use; anything beyond is a damaged file.
inline constexpr int32_t kMaxFontHeight = 1024;
inline constexpr int32_t kMaxGlyphWidth = 4096;

// 0 loaded; 1 the file cannot be opened, is cut short or is malformed (negative or absurd
// sizes). On failure the font holds no glyphs and, given a log, a level-0 line says why.
int load_font(const std::string& path, BitmapFont& font, Log* log = nullptr);
void release_font_glyphs(BitmapFont& font);

// Width in pixels of the characters (codes 0..31 count nothing), wrapped to 32 bits.
int32_t text_width(const BitmapFont& font, std::string_view text);

// Draws count characters on one line inside x1, y1, x2, y2 in the pixel value colour; centred
// when asked (a text wider than the rectangle starts at x1 and is cut on the right). Returns the
// pen position after the last character less max(x1, 0). Codes 0..31 draw and advance nothing.
int32_t draw_text(Surface& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* text,
                  int32_t count, const BitmapFont& font, Pixel colour, bool centre_h, bool centre_v,
                  int32_t x_offset, int32_t y_offset);

// Draws a text whose lines are separated by the two characters backslash and n, each line with
// draw_text on the same rectangle. flags: bit 0 centre horizontally, bit 1 centre the block
// vertically. widest, when given, grows to the largest line advance. Returns lines × height.
int32_t draw_multiline_text(Surface& s, const TextString& text, const Rect& r,
                            const BitmapFont& font, Pixel colour, uint8_t flags, int32_t* widest,
                            int32_t x_offset, int32_t y_offset);

}  // namespace kelvaro
