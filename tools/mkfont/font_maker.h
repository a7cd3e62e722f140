#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvaro::mkfont {

struct FontRequest {
    std::string input;                      // any font FreeType reads (TrueType, OpenType)
    int32_t height = 0;                     // pixel height of every glyph, also the line height
    bool anti_aliased = true;               // 16 coverage levels, else one bit per pixel
    std::string codepage = "WINDOWS-1251";  // the device code page, as iconv names it
    int32_t spacing = 0;                    // extra pixels after every glyph
    // Characters beyond the code page, as inclusive ranges: those the font has follow the code
    // page's glyphs.
    std::vector<std::pair<char32_t, char32_t>> extra = default_extra_characters();

    // Latin-1 Supplement, Latin Extended-A, Greek, Cyrillic and the ellipsis.
    static std::vector<std::pair<char32_t, char32_t>> default_extra_characters() {
        return {{0x00A0, 0x017F}, {0x0370, 0x03FF}, {0x0400, 0x04FF}, {0x2026, 0x2026}};
    }
};

// The font file's bytes (the render engine's format) for codes 32..255 of the code page, then
// the extra characters the code page lacks and the font has. Codes the code page or the font
// lack get an empty glyph. False with a reason in `error`.
bool make_font(const FontRequest& request, std::vector<uint8_t>& file, std::string& error);

}  // namespace kelvaro::mkfont
