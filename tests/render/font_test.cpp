/*
 * Tests loading and drawing bitmap fonts. FontFile writes a small binary font, load_font reads it
 * into a BitmapFont, and draw_text or draw_text_lines render it onto zeroed memory surfaces. The
 * tests then read single pixels or compare test::shape rows. Other tests build 16-pixel fonts from
 * the system DejaVu Sans through mkfont::make_font and check glyph lookup, ellipsis fitting, block
 * layout and refusal of damaged fixtures. Every written file and log goes to one scratch directory
 * under the build tree, so a later write of the same name replaces the earlier one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "config/log.h"
#include "config/utf8.h"
#include "font_maker.h"
#include "hosts/device/images_qt.h"
#include "render/bitmap_font.h"
#include "render/primitives.h"
#include "render/surface_png.h"
#include "surface_text.h"

namespace kelvaro {
namespace {

using Shape = std::vector<std::string>;
namespace fs = std::filesystem;

// Makes the tests/render directory under the build tree if it is not there yet, then returns the
// path of the named file inside it.
fs::path scratch(const std::string& name) {
    const fs::path dir = fs::path(KELVARO_BINARY_DIR) / "tests" / "render";
    fs::create_directories(dir);
    return dir / name;
}

// A font file with the given glyph images; codes not listed get width 0.
struct FontFile {
    int32_t height;
    bool anti_aliased;
    std::map<unsigned char, std::pair<int32_t, std::vector<uint8_t>>> glyphs;

    // Layout written: the height as 4 bytes, one byte for the anti-aliased flag, one zero byte,
    // then for each code 32..255 its width as 4 bytes followed by a glyph_bytes(w, height,
    // anti_aliased) byte image. A listed image shorter than its record is padded with zeros.
    std::string write(const std::string& name) const {
        std::vector<uint8_t> bytes;
        auto put = [&](int32_t v) {
            // Least significant byte first, so a height of 7 becomes 07 00 00 00; converting to
            // uint32_t before shifting keeps the shift defined for negative widths.
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(uint32_t(v) >> 8 * i));
        };
        put(height);
        bytes.push_back(anti_aliased);
        bytes.push_back(0);
        // Codes below 32 get no record at all, so control characters have nothing to draw.
        for (int code = 32; code < 256; ++code) {
            const auto it = glyphs.find(static_cast<unsigned char>(code));
            const int32_t w = it == glyphs.end() ? 0 : it->second.first;
            put(w);
            // glyph_bytes gives 0 for width 0, so each unlisted code adds only its 4-byte width.
            std::vector<uint8_t> image(glyph_bytes(w, height, anti_aliased), 0);
            if (it != glyphs.end())
                std::copy(it->second.second.begin(), it->second.second.end(), image.begin());
            bytes.insert(bytes.end(), image.begin(), image.end());
        }
        const fs::path path = scratch(name);
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before the returned path is loaded.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path.string();
    }
};

// A fresh w × h memory surface; the tests below expect every pixel to start at 0, so any nonzero
// pixel is ink.
Surface blank(int32_t w, int32_t h) {
    Surface s;
    make_memory_surface(s, w, h);
    return s;
}

// A 1-bit glyph takes ceil(w × h / 8) bytes: 35 bits need 5 bytes, 8 bits need 1.
TEST(Font, GlyphRecordSizes) {
    EXPECT_EQ(glyph_bytes(5, 7, false), 5);  // 35 bits
    EXPECT_EQ(glyph_bytes(5, 7, true), 20);  // 4 × ceil(35 / 8), though 18 would hold 35 nibbles
    EXPECT_EQ(glyph_bytes(0, 7, true), 0);
    EXPECT_EQ(glyph_bytes(8, 1, false), 1);
}

TEST(Font, RowsAreOneUnalignedBitStream) {
    FontFile f{7, false, {}};
    // 5 × 7 glyph: bit 5 of the stream is row 1, column 0; bits 9 and 10 end row 1 and start 2.
    // Bit 39 lies past the glyph's 35 bits: padding, never drawn.
    f.glyphs['A'] = {5, {0x04, 0x60, 0, 0, 0x21}};
    BitmapFont font;
    ASSERT_EQ(load_font(f.write("mono.fnt"), font), 0);
    Surface s = blank(6, 8);
    // Rect bounds are inclusive, so {0, 0, 5, 7} covers the whole 6 × 8 surface. The return value
    // is the pen advance, here the glyph width 5.
    EXPECT_EQ(draw_text(s, Rect{0, 0, 5, 7}, "A", font, 1, Align::TopLeft, Overflow::Clip), 5);
    // Column 5 and row 7 stay empty because the glyph is only 5 wide and 7 high.
    EXPECT_EQ(test::shape(s), (Shape{"......", "#...#.", "#.....", "......", "......", "......",
                                     "....#.", "......"}));
}

// Full coverage must write the colour exactly and zero coverage must leave the background
// untouched; coverage 8 must equal a blend at level 7.
TEST(Font, AntiAliasedCoverageBlends) {
    FontFile f{1, true, {}};
    f.glyphs['x'] = {3, {0xF8, 0x00}};  // coverage 15, 8, 0
    BitmapFont font;
    ASSERT_EQ(load_font(f.write("aa.fnt"), font), 0);
    Surface s = blank(3, 2);
    // Level 0 is opaque: columns 0..2 of both rows become pure blue before the text is drawn.
    fill_rect(s, 0, 0, 2, 1, 0x001F, 0);
    // Column 2 gets coverage 0 and must stay exactly blue. A blend at level 15 would not do that,
    // since blend_pixel at level 15 still moves a field (see Blend tests).
    draw_text(s, Rect{0, 0, 2, 1}, "x", font, 0xF800, Align::TopLeft, Overflow::Clip);
    EXPECT_EQ(*s.at(0, 0), 0xF800);
    EXPECT_EQ(*s.at(1, 0), blend_pixel(0xF800, 0x001F, 7));
    EXPECT_EQ(*s.at(2, 0), 0x001F);
}

// A font whose glyphs (codes 'a'..'z') are 4 pixels wide and ink only their top-left pixel.
BitmapFont dotted(int32_t height) {
    FontFile f{height, false, {}};
    // Only the first byte of each image is given; write pads the rest of the glyph_bytes(4,
    // height, false) record with zeros.
    for (unsigned char c = 'a'; c <= 'z'; ++c) f.glyphs[c] = {4, {0x80}};
    BitmapFont font;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The height in the file name keeps fonts of different heights from overwriting each other.
    EXPECT_EQ(load_font(f.write("dotted" + std::to_string(height) + ".fnt"), font), 0);
    return font;
}

// Scans rows top to bottom and returns the first row holding any nonzero pixel, or -1 for a blank
// surface.
int32_t first_inked_row(const Surface& s) {
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            if (*s.at(x, y)) return y;
    return -1;
}

// Each dotted glyph is 4 wide and inks only its top-left pixel, so the first inked column on row 0
// marks where the first on-surface glyph starts. In every case the expected advance equals the
// pen's end column minus the larger of x1 and 0, wrapping in 32 bits. For example, x1 = 2 with
// "abcd" ends at 18 and gives 16; x1 = -3 with "abc" ends at 9 and gives 9.
TEST(Font, PlacementAndAdvance) {
    const BitmapFont font = dotted(10);
    struct Case {
        const char* name;
        int32_t x1, x2;
        bool centre;
        const char* text;
        int32_t advance, first_ink;
    };
    const Case cases[] = {
        {"plain width", 0, 40, false, "abc", 12, 0},
        {"centred", 0, 19, true, "ab", 13, 5},  // start 0 + floor((19 - 8 - 0) / 2) = 5
        {"too wide to centre starts at x1", 2, 9, true, "abcd", 16, 2},
        {"left of the surface counts from column 0", -3, 30, false, "abc", 9, 1},
        {"control codes draw and advance nothing", 0, 40, false, "a\001\037b", 8, 0},
        {"empty text", 3, 40, false, "", 0, -1},
        // Rectangles at the ends of the 32-bit range: nothing lands on the surface, and the
        // advance wraps.
        {"starts at the lowest column", INT32_MIN, INT32_MIN + 4, false, "abc", INT32_MIN + 12, -1},
        {"pen passes the highest column", INT32_MAX - 1, INT32_MAX, false, "abc", 12, -1},
        // start INT32_MIN + floor((2^32 - 1 - 8) / 2) = -5: both dots fall left of column 0
        {"centred over the whole range", INT32_MIN, INT32_MAX, true, "ab", 3, -1},
    };
    // Each case draws on its own surface, so ink from one case cannot satisfy the next.
    for (const Case& c : cases) {
        Surface s = blank(40, 12);
        const int32_t advance =
            draw_text(s, Rect{c.x1, 0, c.x2, 11}, c.text, font, 1,
                      c.centre ? Align::TopCentre : Align::TopLeft, Overflow::Clip);
        EXPECT_EQ(advance, c.advance) << c.name;
        int32_t ink = -1;
        // Only row 0 needs scanning: the rectangle's top is 0 and dotted glyphs ink only their top
        // row.
        for (int32_t x = 0; x < s.width && ink < 0; ++x)
            if (*s.at(x, 0)) ink = x;
        EXPECT_EQ(ink, c.first_ink) << c.name;
    }
}

// Every call draws on one shared surface, which is checked once at the end. The vertical centre of
// a rectangle spanning most of the 32-bit range, or a y offset at either end of it, must put
// nothing on rows 0..11. This must hold for both overflow modes and for one and two lines.
TEST(Font, ExtremeRowsDrawNothingOutside) {
    const BitmapFont font = dotted(10);
    Surface s = blank(8, 12);
    for (const auto& [y1, y2, y_offset] : {std::tuple{INT32_MIN, 11, 0},
                                           {0, INT32_MAX, 0},
                                           {0, 11, INT32_MAX},
                                           {0, 11, INT32_MIN}}) {
        for (const Overflow overflow : {Overflow::Clip, Overflow::Ellipsis}) {
            draw_text_lines(s, Rect{0, y1, 7, y2}, "ab", font, 1, Align::MiddleCentre, overflow,
                            {0, y_offset});
            // "\\n" in C++ source is a backslash followed by n. draw_text_lines splits lines on
            // that pair, as the block heights below show; it does not split on a newline byte.
            draw_text_lines(s, Rect{0, y1, 7, y2}, "a\\nb", font, 1, Align::MiddleCentre, overflow,
                            {0, y_offset});
        }
    }
    EXPECT_EQ(first_inked_row(s), -1);
}

// Rows 10..49 give 40 rows. A single 10-row line is centred there, and the two-line block must be
// centred as one 20-row unit rather than line by line.
TEST(Font, MultiLineBlockIsCentredAsAWhole) {
    const BitmapFont font = dotted(10);
    const Rect r{0, 10, 39, 49};
    Surface single = blank(40, 60), multi = blank(40, 60);
    draw_text_lines(single, r, "a", font, 1, Align::MiddleLeft, Overflow::Clip);
    const int32_t height =
        draw_text_lines(multi, r, "a\\nbc", font, 1, Align::MiddleCentre, Overflow::Clip);
    EXPECT_EQ(height, 20);
    const TextSize size = text_lines_size(r, "a\\nbc", font, Align::MiddleCentre, 0, 60);
    EXPECT_EQ(size.height, 20);
    // The "bc" line is 8 wide and starts at 0 + (39 - 8) / 2 = 15, so its end column is 23.
    EXPECT_EQ(size.width, 8 + (39 - 8) / 2);  // centred line advance, measured from column 0
    EXPECT_EQ(text_lines_size(r, "a\\nbc", font, Align::MiddleCentre, 0, 10).width, 0)
        << "a block below the surface takes no width";
    const int32_t centre = first_inked_row(single);
    ASSERT_GT(centre, 0);
    // The block is 10 rows taller than one line, so centring lifts its top by 5. Its second line
    // starts 10 rows below the first, which is 5 below the single line.
    EXPECT_EQ(first_inked_row(multi), centre - 5);
    bool second = false;
    for (int32_t x = 0; x < 40; ++x) second |= *multi.at(x, centre + 5) != 0;
    EXPECT_TRUE(second) << "the second line sits 5 rows below the single line";
    EXPECT_EQ(draw_text_lines(multi, r, "a\\n", font, 1, Align::TopLeft, Overflow::Clip), 20)
        << "a trailing separator makes an empty last line";
}

// Each fixture must fail with 1 and leave the font empty: height 0, no glyph images, and a zero
// advance when drawn. The log file is removed first so only this run's lines are searched.
TEST(Font, DamagedFilesAreRefused) {
    const fs::path dir = fs::path(KELVARO_FIXTURES) / "render" / "fonts";
    Log log;
    log.set_path(scratch("font_log.txt").string());
    fs::remove(log.path());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        BitmapFont font;
        EXPECT_EQ(load_font(entry.path().string(), font, &log), 1) << entry.path();
        EXPECT_EQ(font.height, 0);
        for (const Glyph& g : font.glyphs) EXPECT_EQ(g.image, nullptr);
        Surface s = blank(8, 8);
        EXPECT_EQ(draw_text(s, Rect{0, 0, 7, 7}, "abc", font, 1, Align::TopLeft, Overflow::Clip),
                  0);
        ++files;
    }
    // At least 8 fixtures are required, so an empty or missing fixture directory cannot pass
    // trivially.
    EXPECT_GE(files, 8);
    BitmapFont missing;
    // This failure is not logged, since no log is passed; the two log checks below rest on the
    // fixture loads.
    EXPECT_EQ(load_font((dir / "no such font").string(), missing), 1);
    std::ifstream in(log.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Can't load font"), std::string::npos);
    EXPECT_NE(text.find("glyph width out of range"), std::string::npos);
}

// Fonts made from DejaVu Sans by the font maker draw Latin (with its accented letters), Greek
// and Cyrillic text. The PNG is kept in
// the build tree for a look.
TEST(Font, DejaVuFontsDrawLatinAndCyrillic) {
    const std::string ttf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The test needs the system DejaVu Sans file and stops here if it is absent.
    ASSERT_TRUE(fs::exists(ttf));
    const std::string cyrillic = "Привет, мир! Ёж";
    const std::string latin = "Hello, World! Kelvaro 0123";
    const std::string alphabets = "Öztürk Łódź Dvořák Ωμέγα Їжак…";
    // Two fonts with three lines each, 18 rows apart from row 2, end by row 110, inside the 116
    // rows.
    Surface s = blank(240, 116);
    fill_rect(s, 0, 0, 239, 115, 0xFFFF, 0);
    int32_t y = 2;
    // The same text is checked once with an anti-aliased font and once with a 1-bit font.
    for (const bool aa : {true, false}) {
        mkfont::FontRequest request;
        request.input = ttf;
        request.height = 16;
        request.anti_aliased = aa;
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(mkfont::make_font(request, bytes, error)) << error;
        const fs::path path = scratch(aa ? "dejavu16aa.fnt" : "dejavu16.fnt");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        BitmapFont font;
        ASSERT_EQ(load_font(path.string(), font), 0);
        EXPECT_EQ(font.height, 16);
        EXPECT_EQ(font.anti_aliased, aa ? 1 : 0);
        for (const std::string& text : {latin, cyrillic, alphabets}) {
            // The loop has no increment: next_character decodes one UTF-8 character at pos and
            // moves pos past it.
            for (size_t pos = 0; pos < text.size();) {
                const uint32_t c = next_character(text, pos);
                EXPECT_NE(font.glyph_for(c), &font.missing) << c;
                EXPECT_GT(font.glyph_for(c)->width, 0) << c;
            }
            Surface line = blank(240, 16);
            const int32_t w =
                draw_text(line, Rect{0, 0, 239, 16}, text, font, 1, Align::TopLeft, Overflow::Clip);
            // The line starts at column 0, so draw_text's advance must equal the measured text
            // width.
            EXPECT_EQ(w, text_width(font, text));
            EXPECT_GT(first_inked_row(line), -1);
            draw_text(s, Rect{2, y, 237, y + 16}, text, font, 0x0000, Align::TopLeft,
                      Overflow::Clip);
            y += 18;
        }
    }
    // The PNG is encoded through the Qt image host that write_surface_png is given.
    platform::QtImages images;
    EXPECT_TRUE(write_surface_png(images, s, scratch("dejavu_text.png").string()));
}

// With extra true, FontRequest's default extra set is kept; clearing it gives a font of the code
// page alone. The code page stays at its default.
std::string made_font(const std::string& name, bool extra) {
    mkfont::FontRequest request;
    request.input = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    request.height = 16;
    if (!extra) request.extra.clear();
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(mkfont::make_font(request, bytes, error)) << error;
    const fs::path path = scratch(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
}

// Draws from column 0 on a fresh 120 × 16 surface in colour 1, so two texts can be compared pixel
// for pixel.
Surface drawn(const BitmapFont& font, std::string_view text) {
    Surface s = blank(120, 16);
    draw_text(s, Rect{0, 0, 119, 16}, text, font, 1, Align::TopLeft, Overflow::Clip);
    return s;
}

bool same_pixels(const Surface& a, const Surface& b) {
    return test::shape(a) == test::shape(b);
}

// Ö and ü must come from their own glyphs. The name must differ from "?" replacements, from the
// unaccented letters, and from the box that an unsupported character like 李 draws.
TEST(Font, OzturkIsDrawnWithItsOwnLetters) {
    BitmapFont font;
    ASSERT_EQ(load_font(made_font("dejavu16wide.fnt", true), font), 0);
    const Surface name = drawn(font, "Öztürk");
    EXPECT_FALSE(same_pixels(name, drawn(font, "?zt?rk")));
    EXPECT_FALSE(same_pixels(name, drawn(font, "Ozturk")));
    EXPECT_FALSE(same_pixels(drawn(font, "Ö"), drawn(font, "?")));
    EXPECT_FALSE(same_pixels(drawn(font, "Ö"), drawn(font, "李")));  // not the box either
}

// A font of the code page alone (the format skins have always had) still loads: Cyrillic draws
// from its glyphs, anything else as the same box, which a damaged extension also leaves.
TEST(Font, CodePageFontsDrawTheRestAsABox) {
    // With no extension, Ж and … still have glyphs, while Ö and U+FFFD fall to font.missing. '\n'
    // gets nullptr, not the box.
    const std::string path = made_font("dejavu16cp.fnt", false);
    BitmapFont font;
    ASSERT_EQ(load_font(path, font), 0);
    EXPECT_TRUE(font.extra.empty());
    EXPECT_NE(font.glyph_for(U'Ж'), &font.missing);
    EXPECT_NE(font.glyph_for(U'…'), &font.missing);
    EXPECT_EQ(font.glyph_for(U'Ö'), &font.missing);
    EXPECT_EQ(font.glyph_for(0xFFFD), &font.missing);
    EXPECT_EQ(font.glyph_for(U'\n'), nullptr);
    const Surface box = drawn(font, "Ö");
    EXPECT_GT(first_inked_row(box), -1);
    EXPECT_TRUE(same_pixels(box, drawn(font, "李")));
    // A lone lead byte with no continuation byte draws the same box as an unsupported character.
    EXPECT_TRUE(same_pixels(box, drawn(font, "\xC3")));  // a malformed byte

    // Extra glyphs cut short: the code page's glyphs load, the log says what was dropped.
    std::ifstream original(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    // The explicit length 12 keeps the zero bytes inside the literal, which would otherwise end
    // the string. These bytes start a further section that ends before its glyph data.
    bytes += std::string("KVXG\x05\0\0\0\xD6\0\0\0", 12);
    const fs::path damaged = scratch("dejavu16damaged.fnt");
    // Inserting a std::string writes all of its bytes, zeros included.
    std::ofstream(damaged, std::ios::binary) << bytes;
    Log log;
    log.set_path(scratch("damaged_log.txt").string());
    fs::remove(log.path());
    BitmapFont partial;
    // Loading still succeeds with 0: the cut extension is dropped and logged, and the code page
    // glyphs stay usable.
    ASSERT_EQ(load_font(damaged.string(), partial, &log), 0);
    EXPECT_TRUE(partial.extra.empty());
    EXPECT_NE(partial.glyph_for(U'Ж'), &partial.missing);
    std::ifstream in(log.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("extra glyphs not loaded"), std::string::npos) << text;
}

// The columns that hold ink, first and last; -1, -1 for none.
std::pair<int32_t, int32_t> inked_columns(const Surface& s) {
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < s.width; ++x)
        for (int32_t y = 0; y < s.height; ++y)
            if (*s.at(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

// Text that does not fit ends with "…" inside its rectangle, at every width, left or centred,
// and a centred text is centred as it is drawn, after the cut.
TEST(Font, EllipsisKeepsTextInsideItsRectangle) {
    BitmapFont font;
    ASSERT_EQ(load_font(made_font("dejavu16ellipsis.fnt", true), font), 0);
    for (const std::string text : {"Тимофеев, Андрей Николаевич", "(Mobile) +7 912 345-67-89",
                                   "Öztürk Çağlayan İnşaat", "W"}) {
        // Widths 1, 8, 15, … 148; the rectangle starts at column 5 and spans exactly width
        // columns.
        for (int32_t width = 1; width <= 150; width += 7) {
            const Rect r{5, 0, 5 + width - 1, 15};
            const std::string fitted = fitted_text(font, text, width, Overflow::Ellipsis);
            if (text_width(font, text) > width) {
                // "…" is 3 bytes in UTF-8, so a cut text must end with those 3 bytes.
                EXPECT_EQ(fitted.substr(fitted.size() - 3), "…") << text << " in " << width;
                // Only when the ellipsis alone fits can the whole cut text be held to the width;
                // otherwise only its ending is checked.
                if (text_width(font, "…") <= width) {
                    EXPECT_LE(text_width(font, fitted), width);
                }
            } else {
                EXPECT_EQ(fitted, text);
            }
            for (const Align align : {Align::TopLeft, Align::TopCentre}) {
                Surface s = blank(170, 16);
                draw_text(s, r, text, font, 1, align, Overflow::Ellipsis);
                const auto [first, last] = inked_columns(s);
                // Narrow widths may draw nothing at all; such cases have no columns to check.
                if (first < 0) continue;
                EXPECT_GE(first, r.left) << text << " in " << width;
                EXPECT_LE(last, r.right) << text << " in " << width;
                if (align == Align::TopCentre) {
                    // The same pixels as the cut text drawn from where centring puts it.
                    const int32_t start =
                        r.left + std::max(0, (r.right - text_width(font, fitted) - r.left) / 2);
                    Surface left = blank(170, 16);
                    draw_text(left, Rect{start, 0, r.right, 15}, fitted, font, 1, Align::TopLeft,
                              Overflow::Clip);
                    EXPECT_EQ(test::shape(s), test::shape(left)) << text << " in " << width;
                }
            }
        }
    }
}

// A block with more lines than its rectangle shows ends its last whole line with "…".
TEST(Font, BlocksEndTheirLastVisibleLineWithAnEllipsis) {
    BitmapFont font;
    ASSERT_EQ(load_font(made_font("dejavu16block.fnt", true), font), 0);
    // Rows 0..35 hold two 16-row lines (32 rows), so the third line is not shown.
    const Rect r{0, 0, 199, 35};  // room for two lines of 16
    Surface cut = blank(200, 36), two = blank(200, 36), marked = blank(200, 36);
    draw_text_lines(cut, r, "one\\ntwo\\nthree", font, 1, Align::TopLeft, Overflow::Ellipsis);
    draw_text_lines(two, r, "one\\ntwo", font, 1, Align::TopLeft, Overflow::Ellipsis);
    draw_text_lines(marked, r, "one\\ntwo…", font, 1, Align::TopLeft, Overflow::Clip);
    // "two" gets the ellipsis even though it fits its width, because lines follow it. The block
    // that fits in full must show no ellipsis.
    EXPECT_EQ(test::shape(cut), test::shape(marked));
    EXPECT_NE(test::shape(cut), test::shape(two));
}

TEST(Font, MakerRefusesBadRequests) {
    mkfont::FontRequest request;
    request.input = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::vector<uint8_t> bytes;
    std::string error;
    // Height 0 is refused.
    request.height = 0;
    EXPECT_FALSE(mkfont::make_font(request, bytes, error));
    request.height = 12;
    // An unknown code page name is refused.
    request.codepage = "NO-SUCH-CODEPAGE";
    EXPECT_FALSE(mkfont::make_font(request, bytes, error));
    // KOI8-R is set so that the remaining fault is the input, a fixture that is not a TrueType
    // font; the error text must then name the unreadable font.
    request.codepage = "KOI8-R";
    request.input = KELVARO_FIXTURES "/render/fonts/empty.fnt";
    EXPECT_FALSE(mkfont::make_font(request, bytes, error));
    EXPECT_NE(error.find("cannot read font"), std::string::npos);
}

}  // namespace
}  // namespace kelvaro
