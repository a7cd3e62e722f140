#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/rect.h"
#include "config/text_string.h"
#include "render/surface.h"
#include "render/text_align.h"

namespace kelvaro {

class Log;

// One pre-rendered character: its width and its pixels. A font file holds them as one bit
// stream, rows back to back without byte alignment (one bit per pixel, most significant first,
// or one coverage nibble per pixel, high nibble first, 15 = full ink): the image. Loading
// expands the ink into coverage bytes and lets the image go.
struct Glyph {
    int32_t width = 0;
    // The file's bit stream: kept only by a glyph whose ink could not be expanded (no memory
    // for it) and by glyphs made in memory; drawing reads it when there is no coverage.
    std::unique_ptr<uint8_t[]> image;
    // The rows and columns that hold ink, found when the font is loaded; drawing skips the
    // empty margins around them. The defaults cover the whole glyph.
    int32_t ink_left = 0, ink_top = 0, ink_right = INT32_MAX, ink_bottom = INT32_MAX;
    // The ink: one coverage byte per pixel (0 nothing, 15 full ink; a one-bit glyph's ink is
    // 15), rows ink_top..ink_bottom of columns ink_left..ink_right. Null for a glyph without
    // ink.
    std::unique_ptr<uint8_t[]> coverage;
};

inline constexpr int kFirstGlyph = 32;
inline constexpr int kGlyphCount = 224;  // codes 32..255

// A glyph for a character beyond the 224 of the code page.
struct ExtraGlyph {
    uint32_t character = 0;
    Glyph glyph;
};

// The mark that begins the extra glyphs after the 224 glyph records of a font file.
inline constexpr char kExtraGlyphsMark[4] = {'K', 'V', 'X', 'G'};
inline constexpr int32_t kMaxExtraGlyphs = 65536;

// A skin font. The file: height (int32 LE), anti-aliased flag byte, spare byte, then for the
// Windows-1251 codes 32..255 the width (int32 LE) and glyph_bytes() image bytes. A font may go
// on with more characters: the mark "KVXG", their count (int32 LE), and for each, in rising
// order, the character (uint32 LE), the width and the image bytes. A file that ends after the
// 224 glyphs is a font of the code page alone.
struct BitmapFont {
    TextString name;  // the skin key that named the file, e.g. Font3
    int32_t height = 0;
    uint8_t anti_aliased = 0;
    uint8_t spare = 0;
    std::array<Glyph, kGlyphCount> glyphs;
    std::vector<ExtraGlyph> extra;  // rising characters
    Glyph missing;                  // a box, drawn for every character the font lacks

    // The glyph of a code-page byte; null for codes 0..31, which have no glyph.
    const Glyph* glyph(unsigned char code) const {
        return code < kFirstGlyph ? nullptr : &glyphs[code - kFirstGlyph];
    }
    // The glyph that draws a character: null for control characters, which draw nothing; the
    // box for one the font lacks.
    const Glyph* glyph_for(uint32_t character) const {
        if (character < 0x80)
            return character < kFirstGlyph ? nullptr : &glyphs[character - kFirstGlyph];
        return glyph_beyond_ascii(character);
    }

private:
    const Glyph* glyph_beyond_ascii(uint32_t character) const;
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

// Width in pixels of the characters (control characters count nothing), wrapped to 32 bits.
int32_t text_width(const BitmapFont& font, std::string_view text);

// The text as it is drawn in `width` pixels: whole when it fits or with Overflow::Clip; with
// Overflow::Ellipsis cut after its last character that leaves room for "…" (blanks before the
// cut dropped), and "…" after it. `more` asks for the "…" even when the text fits, for a text
// that goes on beyond what is shown.
std::string fitted_text(const BitmapFont& font, std::string_view text, int32_t width,
                        Overflow overflow, bool more = false);

// Draws one line of UTF-8 text inside the rectangle (inclusive corners) in the pixel value
// colour, aligned after any cut: with Overflow::Ellipsis nothing passes the rectangle's right
// edge; with Overflow::Clip a text wider than the rectangle starts at its left and is cut on the
// right. Returns the pen position after the last character less max(left, 0). Control
// characters draw and advance nothing; a character the font lacks draws as its box.
int32_t draw_text(Surface& s, const Rect& r, std::string_view text, const BitmapFont& font,
                  Pixel colour, Align align, Overflow overflow);

// Where a block of lines is drawn from, relative to its rectangle (a scrolled block).
struct TextOffset {
    int32_t x = 0, y = 0;
};

// Draws a text whose lines are separated by the two characters backslash and n, each line like
// draw_text on the same rectangle, line i lowered by i font heights; with a centred-down Align
// the block is centred as a whole. With Overflow::Ellipsis the last line that shows whole ends
// with "…" when lines follow that do not. Returns lines × height.
int32_t draw_text_lines(Surface& s, const Rect& r, std::string_view text, const BitmapFont& font,
                        Pixel colour, Align align, Overflow overflow, TextOffset offset = {});

// The room such a text takes when drawn in the rectangle moved across by x_offset: the largest
// line advance (as draw_text returns it; 0 when the rectangle lies wholly above or below a
// surface `surface_height` rows high), and lines × height.
struct TextSize {
    int32_t width = 0, height = 0;
};
TextSize text_lines_size(const Rect& r, std::string_view text, const BitmapFont& font, Align align,
                         int32_t x_offset, int32_t surface_height);

}  // namespace kelvaro
