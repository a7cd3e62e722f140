// kelvaro-mkfont: makes a skin font file from any TrueType/OpenType font.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "font_maker.h"
#include "hosts/device/command_line.h"
#include "hosts/device/images_qt.h"
#include "render/bitmap_font.h"
#include "render/primitives.h"
#include "render/surface_png.h"

namespace {

// A whole number in [lowest, highest]; false for anything else.
bool parse_int(const std::string& text, int32_t lowest, int32_t highest, int32_t& value) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno || v < lowest || v > highest) return false;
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
    kelvaro::platform::CommandLine line(
        "kelvaro-mkfont", "--height PX [OPTIONS] INPUT.ttf OUTPUT",
        "Makes a skin font file from any TrueType/OpenType font with FreeType: codes 32..255 of\n"
        "the device code page at one pixel height. Writes OUTPUT and OUTPUT.txt, the command\n"
        "line that made it.");
    line.add({"height", "glyph and line height in pixels, 1 to 1024 (required)", "PX"});
    line.add({"mono", "one bit per pixel (default: 16 anti-aliasing levels)"});
    line.add({"codepage",
              "device code page of codes 32..255, as iconv names it (default "
              "WINDOWS-1251)",
              "NAME"});
    line.add({"spacing", "extra pixels after every glyph, -PX to PX (default 0)", "N"});
    line.add({"preview", "also draw every glyph with the new font into a PNG", "FILE"});
    if (std::optional<int> code = line.parse(argc, argv)) return *code;

    kelvaro::mkfont::FontRequest request;
    request.anti_aliased = !line.is_set("mono");
    if (!line.is_set("height")) return line.fail("--height is required");
    if (!parse_int(line.value("height"), 1, kelvaro::kMaxFontHeight, request.height))
        return line.fail("bad value for --height: " + line.value("height") + " (pixels, 1 to " +
                         std::to_string(kelvaro::kMaxFontHeight) + ")");
    if (line.is_set("spacing") &&
        !parse_int(line.value("spacing"), -request.height, request.height, request.spacing))
        return line.fail("bad value for --spacing: " + line.value("spacing") + " (pixels, -" +
                         std::to_string(request.height) + " to " + std::to_string(request.height) +
                         ")");
    if (line.is_set("codepage")) request.codepage = line.value("codepage");
    const std::string preview = line.value("preview");
    if (line.is_set("preview") && preview.empty()) return line.fail("--preview needs a file name");
    const std::vector<std::string>& positional = line.positional();
    if (positional.size() != 2)
        return line.fail("expected INPUT.ttf and OUTPUT, got " + std::to_string(positional.size()) +
                         " file names");
    request.input = positional[0];
    const std::string output = positional[1];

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
