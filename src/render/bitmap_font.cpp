#include "render/bitmap_font.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <new>
#include <utility>
#include <vector>

#include "config/log.h"
#include "config/utf8.h"
#include "config/windows_1251.h"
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

// count pixels of a glyph's image from pixel n as coverage bytes: 0..15, a one-bit glyph's ink 15.
void unpack_pixels(const uint8_t* image, int64_t n, int32_t count, bool anti_aliased,
                   uint8_t* out) {
    for (int32_t i = 0; i < count; ++i, ++n)
        out[i] = anti_aliased ? (image[n >> 1] >> ((n & 1) ? 0 : 4)) & 15
                              : ((image[n >> 3] & (0x80 >> (n & 7))) != 0 ? 15 : 0);
}

// Every pixel of a glyph's image, from its first, as coverage bytes: one-bit images eight
// pixels a byte through a table, anti-aliased ones two.
void unpack_image(const uint8_t* image, size_t count, bool anti_aliased, uint8_t* out) {
    if (anti_aliased) {
        for (size_t i = 0; i + 1 < count; i += 2) {
            out[i] = image[i >> 1] >> 4;
            out[i + 1] = image[i >> 1] & 15;
        }
        if (count & 1) out[count - 1] = image[count >> 1] >> 4;
        return;
    }
    static const auto kEight = [] {
        std::array<uint64_t, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            uint8_t pixels[8];
            for (int bit = 0; bit < 8; ++bit) pixels[bit] = (byte & (0x80 >> bit)) ? 15 : 0;
            std::memcpy(&table[static_cast<size_t>(byte)], pixels, 8);
        }
        return table;
    }();
    size_t i = 0;
    for (; i + 8 <= count; i += 8) std::memcpy(out + i, &kEight[image[i >> 3]], 8);
    if (i < count)
        unpack_pixels(image, static_cast<int64_t>(i), static_cast<int32_t>(count - i), false,
                      out + i);
}

// Where the row's first byte that is not 0 is; `end` when there is none.
size_t first_ink(const uint8_t* row, size_t end) {
    size_t from = 0;
    while (from + 8 <= end) {
        uint64_t word;
        std::memcpy(&word, row + from, 8);
        if (word != 0) break;
        from += 8;
    }
    while (from < end && row[from] == 0) ++from;
    return from;
}

// Finds the rows and columns that hold ink and expands them into the glyph's coverage bytes,
// then lets the image go. Without memory for them the glyph keeps its image and is drawn from
// it.
void expand_ink(Glyph& g, int32_t height, bool anti_aliased) {
    g.ink_left = g.ink_top = INT32_MAX;
    g.ink_right = g.ink_bottom = -1;
    g.coverage.reset();
    const auto width = static_cast<size_t>(g.width);
    std::vector<uint8_t> pixels(static_cast<size_t>(height) * width);
    unpack_image(g.image.get(), pixels.size(), anti_aliased, pixels.data());
    size_t ink_left = width, ink_right = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
        const size_t left = first_ink(row, width);
        if (left == width) continue;
        size_t right = width - 1;
        while (row[right] == 0) --right;
        ink_left = std::min(ink_left, left);
        ink_right = std::max(ink_right, right);
        if (g.ink_top == INT32_MAX) g.ink_top = y;
        g.ink_bottom = y;
    }
    if (g.ink_bottom < 0) {
        g.image.reset();
        return;
    }
    g.ink_left = static_cast<int32_t>(ink_left);
    g.ink_right = static_cast<int32_t>(ink_right);
    const size_t columns = ink_right - ink_left + 1;
    const auto rows = static_cast<size_t>(g.ink_bottom - g.ink_top + 1);
    g.coverage.reset(new (std::nothrow) uint8_t[rows * columns]);
    if (!g.coverage) return;
    for (size_t r = 0; r < rows; ++r)
        std::memcpy(g.coverage.get() + r * columns,
                    pixels.data() + (static_cast<size_t>(g.ink_top) + r) * width + ink_left,
                    columns);
    g.image.reset();
}

bool read_u32(std::istream& in, uint32_t& value) {
    int32_t v = 0;
    if (!read_i32(in, v)) return false;
    value = static_cast<uint32_t>(v);
    return true;
}

// Reads a glyph's width and image; on failure returns the reason for the log.
const char* read_glyph(std::istream& in, Glyph& glyph, int32_t height, bool anti_aliased) {
    if (!read_i32(in, glyph.width)) return "file too short for its glyphs";
    if (glyph.width < 0 || glyph.width > kMaxGlyphWidth) return "glyph width out of range";
    const int64_t n = glyph_bytes(glyph.width, height, anti_aliased);
    if (n == 0) return nullptr;
    glyph.image.reset(new (std::nothrow) uint8_t[static_cast<size_t>(n)]);
    if (!glyph.image) return "out of memory";
    if (!in.read(reinterpret_cast<char*>(glyph.image.get()), n))
        return "file too short for its glyphs";
    expand_ink(glyph, height, anti_aliased);
    return nullptr;
}

// The glyphs after the code page's, when the file goes on with them.
const char* read_extra_glyphs(std::istream& in, BitmapFont& font) {
    char mark[sizeof kExtraGlyphsMark];
    if (!in.read(mark, sizeof mark)) return nullptr;  // a font of the code page alone
    if (std::memcmp(mark, kExtraGlyphsMark, sizeof mark) != 0) return nullptr;
    int32_t count = 0;
    if (!read_i32(in, count) || count < 0 || count > kMaxExtraGlyphs)
        return "extra glyph count out of range";
    font.extra.resize(static_cast<size_t>(count));
    uint32_t previous = 0;
    for (ExtraGlyph& extra : font.extra) {
        if (!read_u32(in, extra.character)) return "file too short for its extra glyphs";
        if (extra.character <= previous || extra.character > 0x10FFFF)
            return "extra glyphs out of order";
        previous = extra.character;
        if (const char* error = read_glyph(in, extra.glyph, font.height, font.anti_aliased != 0))
            return error;
    }
    return nullptr;
}

// A box outline for characters the font lacks: as wide as half the height, over the height of
// capitals, so it reads as "a letter is here".
void make_missing_glyph(BitmapFont& font) {
    const int32_t h = font.height;
    const bool aa = font.anti_aliased != 0;
    Glyph& g = font.missing;
    g.width = std::max(3, h / 2 + 1);
    const int64_t n = glyph_bytes(g.width, h, aa);
    g.image.reset(new (std::nothrow) uint8_t[static_cast<size_t>(n)]());
    if (!g.image) {
        g.width = 0;
        return;
    }
    const int32_t left = 1, right = g.width - 2;
    const int32_t top = std::min(h - 1, h / 5), bottom = std::max(top, h - 1 - h / 6);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            if (y != top && y != bottom && x != left && x != right) continue;
            const int64_t i = static_cast<int64_t>(y) * g.width + x;
            if (aa)
                g.image[static_cast<size_t>(i >> 1)] |= static_cast<uint8_t>((i & 1) ? 0x0F : 0xF0);
            else
                g.image[static_cast<size_t>(i >> 3)] |= static_cast<uint8_t>(0x80 >> (i & 7));
        }
    }
    expand_ink(g, h, aa);
}

// Reads the glyphs; on failure returns the reason for the log.
const char* read_font(std::istream& in, BitmapFont& font) {
    uint8_t flags[2];
    if (!read_i32(in, font.height) || !in.read(reinterpret_cast<char*>(flags), 2))
        return "file too short for its header";
    font.anti_aliased = flags[0];
    font.spare = flags[1];
    if (font.height < 1 || font.height > kMaxFontHeight) return "height out of range";
    for (Glyph& glyph : font.glyphs)
        if (const char* error = read_glyph(in, glyph, font.height, font.anti_aliased != 0))
            return error;
    return nullptr;
}

}  // namespace

int load_font(const std::string& path, BitmapFont& font, Log* log) {
    release_font_glyphs(font);
    std::ifstream in(path, std::ios::binary);
    const char* error = in ? read_font(in, font) : "cannot open";
    if (!error) {
        make_missing_glyph(font);
        if (const char* extra_error = read_extra_glyphs(in, font)) {
            // The code page's glyphs are sound: the font draws what they cover.
            font.extra.clear();
            if (log)
                log->write(0, "Font %s: extra glyphs not loaded: %s", path.c_str(), extra_error);
        }
        return 0;
    }
    release_font_glyphs(font);
    font.height = 0;
    font.anti_aliased = 0;
    if (log) log->write(0, "Can't load font %s: %s", path.c_str(), error);
    return 1;
}

void release_font_glyphs(BitmapFont& font) {
    for (Glyph& glyph : font.glyphs) glyph = Glyph();
    font.extra.clear();
    font.missing = Glyph();
}

const Glyph* BitmapFont::glyph_beyond_ascii(uint32_t character) const {
    const int byte = windows_1251_byte(character);
    if (byte >= kFirstGlyph && glyphs[static_cast<size_t>(byte - kFirstGlyph)].width > 0)
        return &glyphs[static_cast<size_t>(byte - kFirstGlyph)];
    const auto found =
        std::lower_bound(extra.begin(), extra.end(), character,
                         [](const ExtraGlyph& e, uint32_t c) { return e.character < c; });
    if (found != extra.end() && found->character == character) return &found->glyph;
    return &missing;
}

namespace {

int64_t total_width(const BitmapFont& font, std::string_view text) {
    int64_t total = 0;
    for (size_t pos = 0; pos < text.size();)
        if (const Glyph* g = font.glyph_for(next_character(text, pos))) total += g->width;
    return total;
}

}  // namespace

int32_t text_width(const BitmapFont& font, std::string_view text) {
    return static_cast<int32_t>(total_width(font, text));
}

namespace {

// Copies of a function for several processors (cover_run below); the one to run is chosen by an
// indirect function's resolver while the program is linked at load, before ThreadSanitizer's
// runtime is ready, so that sanitizer's builds (where speed does not matter) keep one copy.
#if defined(__SANITIZE_THREAD__)
#define COVER_RUN_CLONES
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define COVER_RUN_CLONES
#endif
#endif
#ifndef COVER_RUN_CLONES
#define COVER_RUN_CLONES __attribute__((target_clones("avx2", "default")))
#endif

// The clip window and the glyph rows every character of one draw_text call shares. The pen and
// the glyph row are 64-bit: a rectangle from a skin file may sit at either end of the 32-bit
// range, and the pen may run past it.
struct TextClip {
    int32_t left, right, top, bottom;
    int32_t rows;  // glyph rows drawn
    int64_t y;     // surface row of glyph row 0
};

// Ink through coverage bytes: 15 the colour itself, 0 keeps the pixel, else blended through the
// level 15 - c that the existing pixel keeps. Edge coverage is unpredictable, so the contiguous
// loop has no branch: every pixel is blended and a select keeps it for coverage 0, and the loop
// vectorises. Most of a frame's text time is spent here, so a second copy is made for
// processors with 256-bit vectors (sixteen pixels a step), chosen when the program loads.
COVER_RUN_CLONES void cover_run(Pixel* d, int32_t step, const uint8_t* coverage, int32_t n,
                                Pixel colour) {
    if (step != 1) {
        for (int32_t i = 0; i < n; ++i, d += step)
            if (coverage[i] != 0) *d = blend_pixel(colour, *d, 15 - coverage[i]);
        return;
    }
    const SplitPixel split(colour);
    for (int32_t i = 0; i < n; ++i) {
        const Pixel existing = d[i];
        const Pixel blended = blend_split(split, existing, static_cast<int16_t>(15 - coverage[i]));
        d[i] = coverage[i] != 0 ? blended : existing;
    }
}

// Copies a short run of bytes in place, in 8-byte words with the last one overlapping: a glyph
// row is a few bytes, and calling the C library's copy for it costs more than the copy.
inline void copy_short(uint8_t* to, const uint8_t* from, int32_t n) {
    if (n < 8) {
        for (int32_t i = 0; i < n; ++i) to[i] = from[i];
        return;
    }
    for (int32_t i = 0; i < n - 8; i += 8) std::memcpy(to + i, from + i, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
}

// A line's glyphs in order, control characters left out, and its width.
struct LineGlyphs {
    std::vector<const Glyph*> glyphs;
    int64_t width = 0;
};

void collect_glyphs(const BitmapFont& font, std::string_view text, LineGlyphs& line) {
    line.glyphs.clear();
    line.width = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (const Glyph* g = font.glyph_for(next_character(text, pos))) {
            line.glyphs.push_back(g);
            line.width += g->width;
        }
    }
}

// The memory a thread's lines are drawn with, kept from line to line.
struct LineBuffers {
    LineGlyphs glyphs;
    std::vector<uint8_t> coverage;
};

LineBuffers& line_buffers() {
    thread_local LineBuffers buffers;
    return buffers;
}

// Whether 16 coverage bytes are all 0.
inline bool empty_block(const uint8_t* coverage) {
    uint64_t a, b;
    std::memcpy(&a, coverage, 8);
    std::memcpy(&b, coverage + 8, 8);
    return (a | b) == 0;
}

// One line's coverage before it is inked: a byte per pixel for the columns `from`..`to` of the
// surface and the glyph rows `first_row`.. that fall inside the clip. Glyphs never overlap (each
// starts where the one before it ends), so laying them side by side and inking the rows once
// draws what inking each glyph in turn would.
class LineCoverage {
public:
    LineCoverage(std::vector<uint8_t>& bytes, int64_t from, int64_t to, int64_t first_row,
                 int64_t rows)
        : bytes_(bytes), from_(from), first_row_(first_row), columns_(to - from + 1), rows_(rows) {
        bytes_.assign(static_cast<size_t>(columns_ * rows_), 0);
    }

    // The glyph's ink with its left edge at column pen, cut to the line's columns and rows.
    void add(const Glyph& g, int64_t pen, bool anti_aliased, int32_t height) {
        if (!g.coverage && !g.image) return;
        const int64_t ink_right = std::min<int64_t>(g.ink_right, g.width - 1);
        const int64_t x0 = std::max(from_, pen + g.ink_left);
        const int64_t x1 = std::min(from_ + columns_ - 1, pen + ink_right);
        const int64_t k0 = std::max<int64_t>(first_row_, g.ink_top);
        const int64_t k1 = std::min<int64_t>({first_row_ + rows_ - 1, g.ink_bottom, height - 1});
        if (x0 > x1 || k0 > k1) return;
        const auto count = static_cast<int32_t>(x1 - x0 + 1);
        const int64_t column = x0 - pen;  // within the glyph
        uint8_t* out = bytes_.data() + (k0 - first_row_) * columns_ + (x0 - from_);
        if (g.coverage) {
            const int64_t ink_columns = ink_right - g.ink_left + 1;
            const uint8_t* in =
                g.coverage.get() + (k0 - g.ink_top) * ink_columns + column - g.ink_left;
            for (int64_t k = k0; k <= k1; ++k, out += columns_, in += ink_columns)
                copy_short(out, in, count);
        } else {
            for (int64_t k = k0; k <= k1; ++k, out += columns_)
                unpack_pixels(g.image.get(), k * g.width + column, count, anti_aliased, out);
        }
    }

    // Inks each row's stretches, passing over blocks of 16 pixels without coverage.
    void ink(Surface& s, int64_t y, Pixel colour) const {
        constexpr int64_t kBlock = 16;
        for (int64_t row = 0; row < rows_; ++row) {
            const uint8_t* coverage = bytes_.data() + row * columns_;
            const auto surface_row = static_cast<int32_t>(y + first_row_ + row);
            int64_t i = 0;
            while (i < columns_) {
                if (i + kBlock <= columns_ && empty_block(coverage + i)) {
                    i += kBlock;
                    continue;
                }
                int64_t end = std::min(i + kBlock, columns_);
                while (end + kBlock <= columns_ && !empty_block(coverage + end)) end += kBlock;
                if (end + kBlock > columns_) end = columns_;
                cover_run(s.at(static_cast<int32_t>(from_ + i), surface_row), s.x_pitch,
                          coverage + i, static_cast<int32_t>(end - i), colour);
                i = end;
            }
        }
    }

private:
    std::vector<uint8_t>& bytes_;
    int64_t from_, first_row_, columns_, rows_;
};

// The glyphs of a line whose pen starts at `start`.
void draw_glyphs(Surface& s, const LineGlyphs& line, const BitmapFont& font, int64_t start,
                 const TextClip& c, Pixel colour) {
    const int64_t from = std::max<int64_t>(c.left, start);
    const int64_t to = std::min<int64_t>(c.right, start + line.width - 1);
    // The rows inside the clip that any glyph's ink reaches.
    int64_t ink_top = INT64_MAX, ink_bottom = -1;
    for (const Glyph* g : line.glyphs) {
        if (!g->coverage && !g->image) continue;
        ink_top = std::min<int64_t>(ink_top, g->ink_top);
        ink_bottom = std::max<int64_t>(ink_bottom, g->ink_bottom);
    }
    const int64_t first_row = std::max<int64_t>({0, c.top - c.y, ink_top});
    const int64_t end_row = std::min<int64_t>({c.rows, c.bottom - c.y + 1, ink_bottom + 1});
    if (from > to || first_row >= end_row) return;
    LineCoverage coverage(line_buffers().coverage, from, to, first_row, end_row - first_row);
    int64_t pen = start;
    for (const Glyph* g : line.glyphs) {
        if (pen > to) break;
        coverage.add(*g, pen, font.anti_aliased != 0, font.height);
        pen += g->width;
    }
    coverage.ink(s, c.y, colour);
}

// Floor of half a signed 64-bit value: an odd negative remainder rounds down like the device's
// shift.
int64_t half_down(int64_t v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// Where a line of this width starts: at the left, or centred but never left of it.
int64_t line_start(const Rect& r, int64_t width, Align align) {
    if (!centred_across(align)) return r.left;
    return std::max<int64_t>(r.left, r.left + half_down(int64_t{r.right} - width - r.left));
}

// The advance a line of this width reports: its pen's end less max(left, 0).
int32_t line_advance(const Rect& r, int64_t width, Align align, int32_t x_offset) {
    return static_cast<int32_t>(line_start(r, width, align) + x_offset + width -
                                std::max(r.left, 0));
}

// One line as the skins have always drawn it: rows = min(y2 - y1, height) on the unclipped
// rectangle, centred across (never left of x1) and down, moved by the offsets, clipped.
int32_t draw_line(Surface& s, const Rect& r, const LineGlyphs& line, const BitmapFont& font,
                  Pixel colour, Align align, TextOffset offset) {
    const int32_t x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
    if (y1 >= s.height || y2 < 0) return 0;
    TextClip c;
    c.rows = static_cast<int32_t>(std::min<int64_t>(int64_t{y2} - y1, font.height));
    const int64_t width = line.width;
    const int64_t x = line_start(r, width, align);
    int64_t y = y1;
    if (centred_down(align)) y = y1 + half_down(int64_t{y2} - font.height - y1);
    c.left = std::max(x1, 0);
    c.right = std::min(x2, s.width - 1);
    c.top = std::max(y1, 0);
    c.bottom = std::min(y2, s.height - 1);
    c.y = y + offset.y;
    const int64_t pen = x + offset.x;
    if (s.drawable()) draw_glyphs(s, line, font, pen, c, colour);
    // The advance wraps to 32 bits like the rest of the skin arithmetic.
    return static_cast<int32_t>(pen + width - c.left);
}

// "…", or three full stops from a font without it.
std::string_view ellipsis_of(const BitmapFont& font) {
    const Glyph* g = font.glyph_for(0x2026);
    return g && g != &font.missing ? std::string_view("\u2026") : std::string_view("...");
}

}  // namespace

std::string fitted_text(const BitmapFont& font, std::string_view text, int32_t width,
                        Overflow overflow, bool more) {
    if (overflow == Overflow::Clip || (!more && total_width(font, text) <= width))
        return std::string(text);
    const std::string_view ellipsis = ellipsis_of(font);
    const int64_t room = int64_t{width} - total_width(font, ellipsis);
    size_t end = 0;
    int64_t used = 0;
    for (size_t pos = 0; pos < text.size();) {
        const Glyph* g = font.glyph_for(next_character(text, pos));
        used += g ? g->width : 0;
        if (used > room) break;
        end = pos;
    }
    std::string_view kept = text.substr(0, end);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) kept.remove_suffix(1);
    std::string out(kept);
    out.append(ellipsis);
    return out;
}

int32_t draw_text(Surface& s, const Rect& r, std::string_view text, const BitmapFont& font,
                  Pixel colour, Align align, Overflow overflow) {
    const int64_t width = int64_t{r.right} - r.left + 1;
    LineGlyphs& line = line_buffers().glyphs;
    collect_glyphs(font, text, line);
    if (overflow == Overflow::Clip || width > INT32_MAX || line.width <= width)
        return draw_line(s, r, line, font, colour, align, {});
    const std::string fitted =
        fitted_text(font, text, static_cast<int32_t>(std::max<int64_t>(width, 0)), overflow);
    collect_glyphs(font, fitted, line);
    return draw_line(s, r, line, font, colour, align, {});
}

namespace {

// Lines are separated by the two characters backslash and n.
int32_t line_count(std::string_view text) {
    int32_t lines = 1;
    for (size_t at = text.find("\\n"); at != std::string_view::npos; at = text.find("\\n", at + 2))
        ++lines;
    return lines;
}

}  // namespace

int32_t draw_text_lines(Surface& s, const Rect& r, std::string_view text, const BitmapFont& font,
                        Pixel colour, Align align, Overflow overflow, TextOffset offset) {
    const int32_t lines = line_count(text);
    if (centred_down(align)) {
        const int64_t shift = static_cast<int64_t>(1 - lines) * font.height;
        offset.y = static_cast<int32_t>(offset.y + half_down(shift));  // wraps to 32 bits
    }
    const int64_t width = int64_t{r.right} - r.left + 1;
    const auto room = static_cast<int32_t>(std::clamp<int64_t>(width, 0, INT32_MAX));
    // Where line i's glyph rows begin when it is not centred down.
    auto line_top = [&](int32_t i) {
        int64_t top = int64_t{r.top} + offset.y + int64_t{i} * font.height;
        if (centred_down(align)) top += half_down(int64_t{r.bottom} - font.height - r.top);
        return top;
    };
    auto shows_whole = [&](int32_t i) {
        return line_top(i) >= r.top && line_top(i) + font.height - 1 <= r.bottom;
    };
    size_t from = 0;
    bool drawn_out = false;
    for (int32_t i = 0; i < lines; ++i) {
        size_t end = text.find("\\n", from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(from, end - from);
        // The last line that shows whole, with more below that does not: it says so.
        const bool cut_below = overflow == Overflow::Ellipsis && i + 1 < lines && shows_whole(i) &&
                               !shows_whole(i + 1);
        const TextOffset at{offset.x, static_cast<int32_t>(offset.y + i * int64_t{font.height})};
        if (!drawn_out) {
            LineGlyphs& glyphs = line_buffers().glyphs;
            collect_glyphs(font, fitted_text(font, line, room, overflow, cut_below), glyphs);
            draw_line(s, r, glyphs, font, colour, align, at);
            // Lines under the one that says there are more are not drawn.
            drawn_out = cut_below;
        }
        from = end + 2;
    }
    return static_cast<int32_t>(int64_t{lines} * font.height);  // wraps to 32 bits
}

TextSize text_lines_size(const Rect& r, std::string_view text, const BitmapFont& font, Align align,
                         int32_t x_offset, int32_t surface_height) {
    TextSize size;
    size.height = static_cast<int32_t>(int64_t{line_count(text)} * font.height);  // wraps
    // The width a block may be dragged over is its lines' own, however they are drawn.
    if (r.top >= surface_height || r.bottom < 0) return size;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find("\\n", from);
        if (end == std::string_view::npos) end = text.size();
        const int32_t advance =
            line_advance(r, total_width(font, text.substr(from, end - from)), align, x_offset);
        size.width = std::max(size.width, advance);
        from = end + 2;
    }
    return size;
}

}  // namespace kelvaro
