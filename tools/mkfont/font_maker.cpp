/*
 * Turns a scalable font into the render engine's bitmap font bytes. make_font checks the request,
 * opens an iconv converter from the code page to UTF-32LE and a FreeType face, and scales the face
 * so that ascent plus descent fill the pixel height. For each code from kFirstGlyph, it decodes
 * the byte, renders it with render_glyph into coverage cells and packs those with append_glyph.
 * Then come the extra characters the font has and the code page lacks: a mark, their count, and
 * each code point followed by its glyph. The file starts with the height as a little-endian int32
 * and two bytes, the first being the anti-aliasing flag.
 */
#include "font_maker.h"

#include <iconv.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "render/bitmap_font.h"

namespace kelvaro::mkfont {

namespace {

// The Unicode code point of one byte of the code page, or 0 when the byte means nothing there.
char32_t decode_byte(iconv_t cd, unsigned char byte) {
    char in[1] = {static_cast<char>(byte)};
    char32_t out[2] = {0, 0};
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t in_left = 1, out_left = sizeof(out);
    // Resets the converter's shift state, so that one byte's conversion cannot affect the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A byte that iconv cannot convert yields 0, which render_glyph turns into an empty glyph.
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) return 0;
    return out[0];
}

// Writes four bytes, lowest first; for example, -1 becomes FF FF FF FF.
void put_i32(std::vector<uint8_t>& file, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// One glyph's cells: coverage 0..15 per pixel, row-major, width × height.
struct Cells {
    int32_t width = 0;
    std::vector<uint8_t> coverage;
};

Cells render_glyph(FT_Face face, char32_t code, const FontRequest& r, int32_t baseline) {
    Cells cells;
    // Code 0 is an undefined byte: it gets width 0 and no pixels.
    if (code == 0) return cells;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the font has no glyph for the character. Every such character except the space
    // gets an empty, zero-width glyph.
    if (index == 0 && code != U' ') return cells;
    const FT_Int32 flags =
        FT_LOAD_RENDER | (r.anti_aliased ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(face, index, flags) != 0) return cells;
    const FT_GlyphSlot slot = face->glyph;
    // The advance is in 26.6 fixed point, and adding 32 before the shift rounds it to the nearest
    // pixel. For example, 672 (10.5 px) becomes 11, and then the spacing is added.
    cells.width =
        std::max<int32_t>(0, static_cast<int32_t>((slot->advance.x + 32) >> 6)) + r.spacing;
    // A negative spacing larger than the advance would make the width negative, so it is held at
    // 0.
    cells.width = std::max(cells.width, 0);
    cells.coverage.assign(static_cast<size_t>(cells.width) * r.height, 0);
    const FT_Bitmap& bm = slot->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
        // The bitmap's top row sits bitmap_top pixels above the baseline. Rows falling outside
        // 0..height-1 are dropped.
        const int32_t y = baseline - slot->bitmap_top + static_cast<int32_t>(row);
        if (y < 0 || y >= r.height) continue;
        const unsigned char* line = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
            const int32_t x = slot->bitmap_left + static_cast<int32_t>(col);
            // Columns beyond the advance plus spacing are clipped, so a glyph never draws into the
            // next cell.
            if (x < 0 || x >= cells.width) continue;
            uint8_t value;
            // In mono mode, bits are read most significant first and mapped to 15 or 0. Grey
            // levels 0..255 are rounded to 0..15; for example, 128 gives (1920 + 127) / 255 = 8.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (line[col >> 3] & (0x80 >> (col & 7))) ? 15 : 0;
            else
                value = static_cast<uint8_t>((line[col] * 15 + 127) / 255);
            cells.coverage[static_cast<size_t>(y) * cells.width + x] = value;
        }
    }
    return cells;
}

void append_glyph(std::vector<uint8_t>& file, const Cells& cells, const FontRequest& r) {
    put_i32(file, cells.width);
    const size_t start = file.size();
    // The image is zero-filled first because the packing below only ORs bits into it.
    file.resize(start + static_cast<size_t>(glyph_bytes(cells.width, r.height, r.anti_aliased)), 0);
    uint8_t* image = file.data() + start;
    // One continuous stream over all rows, not aligned per row.
    for (size_t i = 0; i < cells.coverage.size(); ++i) {
        const uint8_t c = cells.coverage[i];
        // Anti-aliased images hold two pixels per byte, the even index in the high nibble. Mono
        // images keep coverage of 8 or more as one bit, most significant first.
        if (r.anti_aliased)
            image[i >> 1] |= static_cast<uint8_t>((i & 1) ? c : c << 4);
        else if (c >= 8)
            image[i >> 3] |= static_cast<uint8_t>(0x80 >> (i & 7));
    }
}

}  // namespace

bool make_font(const FontRequest& r, std::vector<uint8_t>& file, std::string& error) {
    // Every failure below returns before anything is written, so `file` is empty whenever the
    // result is false.
    file.clear();
    if (r.height < 1 || r.height > kMaxFontHeight) {
        error = "height must be 1.." + std::to_string(kMaxFontHeight);
        return false;
    }
    if (r.spacing < -r.height || r.spacing > r.height) {
        error = "spacing out of range";
        return false;
    }
    const iconv_t cd = iconv_open("UTF-32LE", r.codepage.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        error = "unknown code page " + r.codepage;
        return false;
    }
    // The unique_ptr closes the converter on every return path.
    const std::unique_ptr<void, int (*)(iconv_t)> cd_owner(cd, iconv_close);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType cannot start";
        return false;
    }
    const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library_owner(library,
                                                                                  FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, r.input.c_str(), 0, &face) != 0) {
        error = "cannot read font " + r.input;
        return false;
    }
    // Scale the em so that the font's ascent plus descent fill the pixel height: accents of
    // capitals (Ё, Й) then stay inside the glyph.
    const int32_t ascent = face->ascender, descent = -face->descender;
    // A floor of 1 guards the division for fonts that report zero ascent and descent.
    const int32_t span = std::max(1, ascent + descent);
    // At 72 dpi, one point is one pixel, and the size is in 26.6 units. For example, height 16,
    // 2048 units per em, ascent 1900 and descent 500 give span 2400 and em = round(64 × 16 × 2048
    // / 2400) = 874.
    const FT_F26Dot6 em =
        static_cast<FT_F26Dot6>(std::llround(64.0 * r.height * face->units_per_EM / span));
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, em, 72, 72) != 0) {
        error = "font cannot be scaled to " + std::to_string(r.height) + " pixels";
        return false;
    }
    // The baseline row is the ascent's share of the height: 16 × 1900 / 2400 rounds to 13.
    const int32_t baseline =
        static_cast<int32_t>(std::lround(static_cast<double>(r.height) * ascent / span));

    file.reserve(6 + kGlyphCount * 64);
    put_i32(file, r.height);
    file.push_back(r.anti_aliased ? 1 : 0);
    file.push_back(0);
    std::set<char32_t> in_code_page;
    for (int code = kFirstGlyph; code < kFirstGlyph + kGlyphCount; ++code) {
        const char32_t unicode = decode_byte(cd, static_cast<unsigned char>(code));
        // Code points the code page already covers are remembered, so the extras never repeat
        // them.
        if (unicode != 0) in_code_page.insert(unicode);
        append_glyph(file, render_glyph(face, unicode, r, baseline), r);
    }
    std::set<char32_t> extra;
    for (const auto& [first, last] : r.extra)
        for (char32_t c = first; c <= last && c <= 0x10FFFF; ++c)
            if (!in_code_page.count(c) && FT_Get_Char_Index(face, c) != 0) extra.insert(c);
    if (!extra.empty()) {
        // The extras section is written only when at least one extra character is found.
        file.insert(file.end(), std::begin(kExtraGlyphsMark), std::end(kExtraGlyphsMark));
        put_i32(file, static_cast<int32_t>(extra.size()));
        for (const char32_t c : extra) {
            put_i32(file, static_cast<int32_t>(c));
            append_glyph(file, render_glyph(face, c, r, baseline), r);
        }
    }
    FT_Done_Face(face);
    return true;
}

}  // namespace kelvaro::mkfont
