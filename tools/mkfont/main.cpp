// kelvaro-mkfont: makes a skin font file from any TrueType/OpenType font.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "config/utf8.h"
#include "config/windows_1251.h"
#include "font_maker.h"
#include "hosts/device/command_line.h"
#include "hosts/device/images_qt.h"
#include "render/bitmap_font.h"
#include "render/primitives.h"
#include "render/surface_png.h"

namespace {

// A whole number in [lowest, highest]; false for anything else.
bool parse_int(const std::string& text, int32_t lowest, int32_t highest, int32_t& value) {
    // errno is cleared first, so a value left over from an earlier call cannot reject a good
    // number.
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // A non-empty end rejects trailing text such as "12px". strtol still accepts leading spaces
    // and a sign, so " +12" parses as 12.
    if (text.empty() || *end || errno || v < lowest || v > highest) return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Every glyph in a 16-column grid, the code page's 224 first and then the extra characters,
// plus lines of sample text; drawn by the render engine from the file just written.
bool write_preview(const std::string& font_path, const std::string& png_path) {
    // The preview reads back the file just written, so it shows what the render engine actually
    // loads. A non-zero result from load_font counts as failure.
    kelvaro::BitmapFont font;
    if (kelvaro::load_font(font_path, font) != 0) return false;
    std::vector<uint32_t> characters;
    // The grid's first 224 cells are codes 32..255, mapped through windows_1251_character.
    for (int code = 32; code < 256; ++code)
        characters.push_back(kelvaro::windows_1251_character(static_cast<unsigned char>(code)));
    for (const kelvaro::ExtraGlyph& e : font.extra) characters.push_back(e.character);
    int32_t cell = 1;
    // The cell is as wide as the widest glyph found, at least 1. Characters without a glyph are
    // skipped.
    for (const uint32_t c : characters)
        if (const kelvaro::Glyph* g = font.glyph_for(c)) cell = std::max(cell, g->width);
    // The four extra pixels give the 2-pixel inset each side that draw_text uses below.
    cell += 4;
    const int32_t row_height = font.height + 4;
    // Ceiling division into rows of 16; for example, 224 plus 10 extras gives (234 + 15) / 16 = 15
    // rows.
    const int32_t rows = static_cast<int32_t>((characters.size() + 15) / 16);
    const std::vector<std::string> samples = {
        "The quick brown fox jumps over the lazy dog 0123456789", "Съешь же ещё этих мягких булок…",
        "Öztürk, Łukasz, Müller, García, Dvořák, Παπαδόπουλος"};
    // The image is at least 16 cells wide and grows to fit the longest sample line plus 4 pixels.
    int32_t width = 16 * cell;
    for (const std::string& text : samples)
        width = std::max(width, kelvaro::text_width(font, text) + 4);
    // The height covers the grid rows, one font height per sample line, and 8 pixels of margin.
    const int32_t height =
        rows * row_height + static_cast<int32_t>(samples.size()) * font.height + 8;
    kelvaro::Surface s;
    if (!kelvaro::make_memory_surface(s, width, height)) return false;
    kelvaro::fill_rect(s, 0, 0, width - 1, height - 1, 0xFFFF, 0);
    // The grid colour is converted into the surface's own pixel format before drawing.
    const kelvaro::Pixel ink = 0x0000, grid = kelvaro::convert_colour(s, 0xD0D0D0);
    for (size_t i = 0; i < characters.size(); ++i) {
        const int32_t col = static_cast<int32_t>(i % 16), row = static_cast<int32_t>(i / 16);
        const int32_t x = col * cell, y = row * row_height;
        kelvaro::rect_outline(s, x, y, x + cell - 1, y + row_height - 1, grid, 0);
        std::string one;
        // Each character is encoded as a one-character UTF-8 string, the form draw_text takes.
        kelvaro::append_character(one, characters[i]);
        kelvaro::draw_text(s, kelvaro::Rect{x + 2, y + 2, x + cell - 2, y + 2 + font.height}, one,
                           font, ink, kelvaro::Align::TopLeft, kelvaro::Overflow::Clip);
    }
    // The sample lines start 4 pixels below the grid.
    int32_t y = rows * row_height + 4;
    for (const std::string& text : samples) {
        kelvaro::draw_text(s, kelvaro::Rect{2, y, width - 1, y + font.height}, text, font, ink,
                           kelvaro::Align::TopLeft, kelvaro::Overflow::Clip);
        y += font.height;
    }
    kelvaro::platform::QtImages images;
    return kelvaro::write_surface_png(images, s, png_path);
}

// "none", or hexadecimal characters and FIRST-LAST ranges separated by commas.
bool parse_ranges(const std::string& text, std::vector<std::pair<char32_t, char32_t>>& ranges) {
    // The list is cleared first, so "none" leaves it empty and make_font writes no extras section.
    ranges.clear();
    if (text == "none") return true;
    size_t start = 0;
    // Because the loop runs while start is at most the length, a trailing comma or an empty text
    // produces an empty part, which hex rejects.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string part = text.substr(start, comma - start);
        // For "0370-03FF", first is 0x370 and last is 0x3FF. For "2026" there is no dash, so
        // substr takes the whole part and last equals first.
        const size_t dash = part.find('-');
        auto hex = [](const std::string& t, char32_t& value) {
            char* end = nullptr;
            errno = 0;
            const unsigned long v = std::strtoul(t.c_str(), &end, 16);
            // Values above 0x10FFFF are rejected. Note that strtoul with base 16 also accepts a
            // "0x" prefix.
            if (t.empty() || *end || errno || v > 0x10FFFF) return false;
            value = static_cast<char32_t>(v);
            return true;
        };
        char32_t first = 0, last = 0;
        if (!hex(part.substr(0, dash), first)) return false;
        last = first;
        if (dash != std::string::npos && !hex(part.substr(dash + 1), last)) return false;
        // A reversed range such as "03FF-0370" is rejected.
        if (last < first) return false;
        ranges.emplace_back(first, last);
        // After the last part, the comma position is the text length, so start passes it and the
        // loop ends.
        start = comma + 1;
    }
    return true;
}

}  // namespace

// Fills a FontRequest from the options, makes the font, and writes OUTPUT, then OUTPUT.txt, then
// the optional preview. It returns 1 at the first failure.
int main(int argc, char** argv) {
    kelvaro::platform::CommandLine line(
        "kelvaro-mkfont", "--height PX [OPTIONS] INPUT.ttf OUTPUT",
        "Makes a skin font file from any TrueType/OpenType font with FreeType: codes 32..255 of\n"
        "the device code page at one pixel height, then the extra characters the code page lacks\n"
        "and the font has. Writes OUTPUT and OUTPUT.txt, the command line that made it.");
    line.add({"height", "glyph and line height in pixels, 1 to 1024 (required)", "PX"});
    line.add({"mono", "one bit per pixel (default: 16 anti-aliasing levels)"});
    line.add({"codepage",
              "device code page of codes 32..255, as iconv names it (default "
              "WINDOWS-1251)",
              "NAME"});
    line.add({"spacing", "extra pixels after every glyph, -PX to PX (default 0)", "N"});
    line.add({"extra",
              "characters beyond the code page, as hexadecimal ranges FIRST-LAST or single "
              "characters separated by commas, or \"none\" (default 00A0-017F,0370-03FF,"
              "0400-04FF,2026: Latin-1, Latin Extended-A, Greek, Cyrillic, the ellipsis)",
              "RANGES"});
    line.add({"preview", "also draw every glyph with the new font into a PNG", "FILE"});
    if (std::optional<int> code = line.parse(argc, argv)) return *code;

    kelvaro::mkfont::FontRequest request;
    request.anti_aliased = !line.is_set("mono");
    // The height is parsed before the spacing because the spacing's allowed range depends on it.
    if (!line.is_set("height")) return line.fail("--height is required");
    if (!parse_int(line.value("height"), 1, kelvaro::kMaxFontHeight, request.height))
        return line.fail("bad value for --height: " + line.value("height") + " (pixels, 1 to " +
                         std::to_string(kelvaro::kMaxFontHeight) + ")");
    // For example, --height 12 allows a spacing from -12 to 12, the same range make_font checks.
    if (line.is_set("spacing") &&
        !parse_int(line.value("spacing"), -request.height, request.height, request.spacing))
        return line.fail("bad value for --spacing: " + line.value("spacing") + " (pixels, -" +
                         std::to_string(request.height) + " to " + std::to_string(request.height) +
                         ")");
    if (line.is_set("codepage")) request.codepage = line.value("codepage");
    // Without --extra, the request keeps default_extra_characters.
    if (line.is_set("extra") && !parse_ranges(line.value("extra"), request.extra))
        return line.fail("bad value for --extra: " + line.value("extra") +
                         " (hexadecimal ranges such as 0370-03FF,2026, or none)");
    const std::string preview = line.value("preview");
    // An explicit but empty --preview is refused.
    if (line.is_set("preview") && preview.empty()) return line.fail("--preview needs a file name");
    const std::vector<std::string>& positional = line.positional();
    if (positional.size() != 2)
        return line.fail("expected INPUT.ttf and OUTPUT, got " + std::to_string(positional.size()) +
                         " file names");
    request.input = positional[0];
    const std::string output = positional[1];

    std::vector<uint8_t> file;
    std::string error;
    // If make_font fails, nothing is written, so any existing OUTPUT stays as it was.
    if (!kelvaro::mkfont::make_font(request, file, error)) {
        std::fprintf(stderr, "kelvaro-mkfont: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    // The stream is tested after close, so a failure to open, write or flush is caught here.
    if (!out) {
        std::fprintf(stderr, "kelvaro-mkfont: cannot write %s\n", output.c_str());
        return 1;
    }
    // The file format has no room for provenance: the command line goes beside it.
    std::ofstream note(output + ".txt", std::ios::trunc);
    // The note repeats every argument as given, separated by single spaces.
    note << "# made by:";
    for (int i = 0; i < argc; ++i) note << ' ' << argv[i];
    note << '\n';
    if (!note) {
        std::fprintf(stderr, "kelvaro-mkfont: cannot write %s.txt\n", output.c_str());
        return 1;
    }
    // The preview comes last because it reads the finished file. If it fails, the exit code is 1
    // even though OUTPUT and OUTPUT.txt are already written.
    if (!preview.empty() && !write_preview(output, preview)) {
        std::fprintf(stderr, "kelvaro-mkfont: cannot write preview %s\n", preview.c_str());
        return 1;
    }
    return 0;
}
