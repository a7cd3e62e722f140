// kelvaro-mkfont: makes a skin font file from any TrueType/OpenType font.
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "font_maker.h"
#include "platform/device/images_qt.h"
#include "render/bitmap_font.h"
#include "render/primitives.h"
#include "render/surface_png.h"

namespace {

const char kUsage[] =
    "usage: kelvaro-mkfont --height PX [--mono] [--codepage NAME] [--spacing PX]\n"
    "                      [--preview FILE.png] INPUT.ttf OUTPUT\n"
    "  --height PX      glyph and line height in pixels (required)\n"
    "  --mono           one bit per pixel (default: 16 anti-aliasing levels)\n"
    "  --codepage NAME  device code page of codes 32..255, as iconv names it\n"
    "                   (default WINDOWS-1251)\n"
    "  --spacing PX     extra pixels after every glyph (default 0)\n"
    "  --preview FILE   also draw every glyph with the new font into a PNG\n"
    "Writes OUTPUT and OUTPUT.txt, the command line that made it.\n";

bool parse_int(const char* text, int32_t& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < -100000 || v > 100000) return false;
    value = static_cast<int32_t>(v);
    return true;
}

// UTF-8 text in the device code page; empty when the code page cannot hold it.
std::string to_codepage(const std::string& utf8, const std::string& codepage) {
    const iconv_t cd = iconv_open(codepage.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in = utf8, out(utf8.size() * 4, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    size_t in_left = in.size(), out_left = out.size();
    const size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return {};
    out.resize(out.size() - out_left);
    return out;
}

// Every glyph in a 16-column grid, each code's cell labelled by its position, plus two lines
// of sample text; drawn by the render engine from the file just written.
bool write_preview(const std::string& font_path, const std::string& codepage,
                   const std::string& png_path) {
    kelvaro::BitmapFont font;
    if (kelvaro::load_font(font_path, font) != 0) return false;
    int32_t cell = 1;
    for (const kelvaro::Glyph& g : font.glyphs) cell = std::max(cell, g.width);
    cell += 4;
    const int32_t row_height = font.height + 4;
    const std::string latin = "The quick brown fox jumps over the lazy dog 0123456789";
    const std::string cyrillic = to_codepage("Съешь же ещё этих мягких булок", codepage);
    const int32_t width = std::max(
        {16 * cell, kelvaro::text_width(font, latin) + 4, kelvaro::text_width(font, cyrillic) + 4});
    const int32_t height = 14 * row_height + 2 * font.height + 8;
    kelvaro::Surface s;
    if (!kelvaro::make_memory_surface(s, width, height)) return false;
    kelvaro::fill_rect(s, 0, 0, width - 1, height - 1, 0xFFFF, 0);
    const kelvaro::Pixel ink = 0x0000, grid = kelvaro::convert_colour(s, 0xD0D0D0);
    for (int code = 32; code < 256; ++code) {
        const int32_t col = code % 16, row = code / 16 - 2;
        const int32_t x = col * cell, y = row * row_height;
        kelvaro::rect_outline(s, x, y, x + cell - 1, y + row_height - 1, grid, 0);
        const char c = static_cast<char>(code);
        kelvaro::draw_text(s, x + 2, y + 2, x + cell - 2, y + 2 + font.height, &c, 1, font, ink,
                           false, false, 0, 0);
    }
    const int32_t y = 14 * row_height + 4;
    kelvaro::draw_text(s, 2, y, width - 1, y + font.height, latin.data(),
                       static_cast<int32_t>(latin.size()), font, ink, false, false, 0, 0);
    kelvaro::draw_text(s, 2, y + font.height, width - 1, y + 2 * font.height, cyrillic.data(),
                       static_cast<int32_t>(cyrillic.size()), font, ink, false, false, 0, 0);
    kelvaro::platform::QtImages images;
    return kelvaro::write_surface_png(images, s, png_path);
}

}  // namespace

int main(int argc, char** argv) {
    kelvaro::mkfont::FontRequest request;
    std::string output, preview;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--mono") {
            request.anti_aliased = false;
        } else if (arg == "--height" && has_value) {
            if (!parse_int(argv[++i], request.height)) break;
        } else if (arg == "--spacing" && has_value) {
            if (!parse_int(argv[++i], request.spacing)) break;
        } else if (arg == "--codepage" && has_value) {
            request.codepage = argv[++i];
        } else if (arg == "--preview" && has_value) {
            preview = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "kelvaro-mkfont: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || request.height <= 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    request.input = positional[0];
    output = positional[1];

    std::vector<uint8_t> file;
    std::string error;
    if (!kelvaro::mkfont::make_font(request, file, error)) {
        std::fprintf(stderr, "kelvaro-mkfont: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "kelvaro-mkfont: cannot write %s\n", output.c_str());
        return 1;
    }
    // The file format has no room for provenance: the command line goes beside it.
    std::ofstream note(output + ".txt", std::ios::trunc);
    note << "# made by:";
    for (int i = 0; i < argc; ++i) note << ' ' << argv[i];
    note << '\n';
    if (!note) {
        std::fprintf(stderr, "kelvaro-mkfont: cannot write %s.txt\n", output.c_str());
        return 1;
    }
    if (!preview.empty() && !write_preview(output, request.codepage, preview)) {
        std::fprintf(stderr, "kelvaro-mkfont: cannot write preview %s\n", preview.c_str());
        return 1;
    }
    return 0;
}
