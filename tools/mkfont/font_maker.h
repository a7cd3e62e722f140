#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro::mkfont {

struct FontRequest {
    std::string input;                      // any font FreeType reads (TrueType, OpenType)
    int32_t height = 0;                     // pixel height of every glyph, also the line height
    bool anti_aliased = true;               // 16 coverage levels, else one bit per pixel
    std::string codepage = "WINDOWS-1251";  // the device code page, as iconv names it
    int32_t spacing = 0;                    // extra pixels after every glyph
};

// The font file's bytes (the render engine's format) for codes 32..255 of the code page.
// Codes the code page or the font lack get an empty glyph. False with a reason in `error`.
bool make_font(const FontRequest& request, std::vector<uint8_t>& file, std::string& error);

}  // namespace kelvaro::mkfont
