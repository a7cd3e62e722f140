/*
 * Tests the drawing primitives on zeroed memory surfaces. They cover blend_pixel's per-field rule,
 * opaque and translucent fills, outlines, triangles, gradients, blits with colour keys, centred
 * pictures, backgrounds, paint_style dispatch, and clipping of rectangles at the ends of the
 * 32-bit range. Pixels hold red in bits 11 to 15, green in 6 to 10 and blue in 0 to 4, with bit 5
 * kept apart, as reference_blend spells out. Most checks compare test::shape rows or read single
 * pixels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "render/primitives.h"
#include "render/render_state.h"
#include "surface_text.h"

namespace kelvaro {
namespace {

using Shape = std::vector<std::string>;
using test::shape;

Surface blank(int32_t w, int32_t h) {
    Surface s;
    make_memory_surface(s, w, h);
    return s;
}

// Each field becomes new + floor(level × (existing - new) / 16). Level 0 returns the new pixel
// unchanged, and bit 5 always comes from the new pixel.
TEST(Blend, FieldsRoundDownAndKeepBitFive) {
    struct Case {
        Pixel n, e;
        int level;
        Pixel expected;
    };
    const Case cases[] = {
        {0xF800, 0x001F, 8, 0x780F},  // red 31 + floor(8 × -31 / 16) = 15, blue 0 + 15
        {0x1234, 0xFFFF, 0, 0x1234},
        {0x0020, 0x0000, 8, 0x0020},  // bit 5 comes from the new pixel only
        {0x0000, 0x0020, 15, 0x0000},
        {0xFFFF, 0x0000, 15, 0x0861},  // 31 + floor(15 × -31 / 16) = 1 per field
        {0x0000, 0xFFDF, 1, 0x0841},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blend_pixel(c.n, c.e, c.level), c.expected)
            << std::hex << c.n << " over " << c.e << " level " << std::dec << c.level;
}

// The Part's rule taken literally, in floating point, to check the integer forms against.
Pixel reference_blend(Pixel n, Pixel e, int a) {
    // std::floor is needed because integer division truncates toward zero. For 8 × -31 / 16 =
    // -15.5, floor gives -16 and so red 15, where truncation would give 16.
    const auto field = [a](int fn, int fe) {
        return fn + static_cast<int>(std::floor(a * (fe - fn) / 16.0));
    };
    const int r = field(n >> 11, e >> 11), g = field((n >> 6) & 31, (e >> 6) & 31);
    const int b = field(n & 31, e & 31);
    return static_cast<Pixel>((r << 11) | (g << 6) | (n & 0x20) | b);
}

TEST(Blend, IntegerFormsMatchTheRuleForEveryLevel) {
    // A fixed seed keeps the random pixels the same on every run.
    std::mt19937 random(20261212);
    std::vector<Pixel> pixels(301);  // odd length: the vector loops' tails run too
    for (int a = 0; a <= 15; ++a) {
        const auto n = static_cast<Pixel>(random());
        for (Pixel& p : pixels) p = static_cast<Pixel>(random());
        Surface row = blank(static_cast<int32_t>(pixels.size()), 1);
        std::copy(pixels.begin(), pixels.end(), row.base);
        // A full-width line at level a blends into every pixel of the row; at level 0 it must
        // write n exactly.
        horizontal_line(row, 0, 0, row.width - 1, n, a);
        for (size_t i = 0; i < pixels.size(); ++i) {
            ASSERT_EQ(blend_pixel(n, pixels[i], a), reference_blend(n, pixels[i], a))
                << std::hex << n << " over " << pixels[i] << " level " << std::dec << a;
            ASSERT_EQ(row.base[i], a ? reference_blend(n, pixels[i], a) : n)
                << "run of " << pixels.size() << " at " << i << " level " << a;
        }
    }
}

// Coordinates are inclusive and clipped. The first fill reaches only columns 0..1 of row 0, and
// the second is cut to columns 2..3, rows 1..2. Blending 0x0020 over 0 leaves every field 0 but
// takes bit 5 from the new pixel.
TEST(Fill, OpaqueWritesExactlyTranslucentBlendsAndEverythingClips) {
    Surface s = blank(4, 3);
    fill_rect(s, -5, -5, 1, 0, 0x0020, 0);
    fill_rect(s, 2, 1, 99, 99, 0x0020, 1);
    fill_rect(s, 0, 5, 3, 9, 0xFFFF, 0);  // below the surface
    EXPECT_EQ(*s.at(0, 0), 0x0020);
    EXPECT_EQ(*s.at(1, 0), 0x0020);
    EXPECT_EQ(*s.at(2, 0), 0x0000);
    EXPECT_EQ(*s.at(2, 1), 0x0020) << "blend over 0 keeps bit 5 and rounds the fields down";
    EXPECT_EQ(*s.at(3, 2), 0x0020);
    fill_rect(s, 0, 0, 3, 2, 0xFFFF, 0);
    fill_rect(s, 0, 0, 0, 0, 0x0020, 1);
    EXPECT_NE(*s.at(0, 0), 0x0020) << "level 1 differs from level 0";
    // Level 1 over white gives 0 + floor(1 × 31 / 16) = 1 per field, plus bit 5: 0x0841 | 0x0020 =
    // 0x0861.
    EXPECT_EQ(*s.at(0, 0), 0x0861);
}

TEST(Outline, ClippedLeftSideAndTwiceBlendedCorner) {
    Surface s = blank(8, 6);
    // The left side at column -2 is clipped away, leaving the top and bottom runs from column 0
    // and the right side at column 4.
    rect_outline(s, -2, 1, 4, 4, 1, 0);
    EXPECT_EQ(shape(s), (Shape{"........",  //
                               "#####...",  //
                               "....#...",  //
                               "....#...",  //
                               "#####...",  //
                               "........"}));

    Surface t = blank(6, 5);
    rect_outline(t, 1, 1, 4, 3, 0xF800, 8);
    // A single blend of red over 0 at level 8 gives 31 - 16 = 15 (0x7800). Blending again at the
    // shared top-left corner gives 31 + floor(8 × -16 / 16) = 23, that is 0xB800.
    EXPECT_EQ(*t.at(1, 1), 0xB800) << "top-left corner blended by the top and the left side";
    for (const auto& [x, y] : {std::pair{2, 1}, {4, 1}, {1, 2}, {1, 3}, {4, 3}, {3, 3}})
        EXPECT_EQ(*t.at(x, y), 0x7800) << x << "," << y;
    EXPECT_EQ(*t.at(2, 2), 0);

    Surface u = blank(4, 3);
    rect_outline(u, 6, 0, 9, 2, 1, 0);  // wholly right of the surface
    rect_outline(u, -9, 0, -6, 2, 1, 0);
    EXPECT_EQ(shape(u), (Shape{"....", "....", "...."}));
}

TEST(Triangle, Shapes) {
    struct Case {
        const char* name;
        int32_t x1, y1, x2, y2;
        bool apex_up, filled;
        Shape expected;
    };
    // clang-format off
    const Case cases[] = {
        {"base row partly left of the surface", -3, 0, 4, 3, false, false,
         {"#####...", "...#....", "..#.....", "##......", "........"}},
        // step 0.75: the running offset truncates 0, -0.75, -1.5, -2.25 to 0, 0, -1, -2
        {"apex up", 0, 0, 6, 3, true, false,
         {"...#....", "...#....", "..#.#...", ".#####..", "........"}},
        {"filled apex down", 0, 0, 6, 3, false, true,
         {"#######.", "#######.", ".#####..", "..###...", "........"}},
        {"filled, cut at the bottom and the right", 2, 2, 9, 8, true, true,
         {"........", "........", "......#.", "......#.", ".....###"}},
        // Rows above the surface still advance the sides: step 0.5 over 8 rows from row -3.
        {"top above the surface", 0, -3, 7, 4, false, false,
         {".#....#.", "..#..#..", "..#..#..", "...##...", "...##..."}},
        {"filled apex up, top above the surface", 0, -4, 7, 4, true, true,
         {"...###..", "..#####.", "..#####.", ".#######", ".#######"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Both triangle functions take the same arguments, so the conditional picks which one to
        // call.
        Surface s = blank(8, 5);
        (c.filled ? filled_triangle : triangle_outline)(s, c.x1, c.y1, c.x2, c.y2, 1, c.apex_up, 0);
        EXPECT_EQ(shape(s), c.expected) << c.name;
    }
}

TEST(Gradient, RoundingOneRowAndClippedTop) {
    Surface s = blank(2, 3);
    // The colours are 24-bit, and the results show red in the lowest byte: 0x0000FF comes out as
    // 0xF800.
    vertical_gradient(s, 0, 0, 1, 2, 0x000000, 0x0000FF, 0);
    EXPECT_EQ(*s.at(0, 0), 0x0000);
    EXPECT_EQ(*s.at(1, 1), 0x8000) << "127.5 + 0.5 truncates to 128";
    EXPECT_EQ(*s.at(0, 2), 0xF800);

    Surface one = blank(2, 3);
    vertical_gradient(one, 0, 1, 1, 1, 0x0000FF, 0xFF0000, 0);
    EXPECT_EQ(*one.at(0, 1), 0xF800) << "a one-row gradient shows the top colour";
    EXPECT_EQ(*one.at(0, 0), 0);

    // Components step by exactly 8 per row, so both routes are free of rounding.
    Surface tall = blank(1, 31), clipped = blank(1, 21);
    // From 0x00 to 0xF0 over 30 steps is 8 per row.
    vertical_gradient(tall, 0, 0, 0, 30, 0x000000, 0xF0F0F0, 0);
    // Starting at row -10, surface row 0 is gradient row 10, which is 80 (0x50) per component.
    vertical_gradient(clipped, 0, -10, 0, 20, 0x000000, 0xF0F0F0, 0);
    EXPECT_EQ(*clipped.at(0, 0), *tall.at(0, 10));
    EXPECT_EQ(*clipped.at(0, 0), convert_colour(clipped, 0x505050));
    EXPECT_EQ(*clipped.at(0, 20), *tall.at(0, 30));
}

// Fills the pixels row-major with 1, 2, 3, … so each source pixel can be recognised where it
// lands.
std::unique_ptr<Picture> numbered(int32_t w, int32_t h) {
    auto p = make_picture(w, h);
    for (int32_t i = 0; i < w * h; ++i) p->pixels[i] = static_cast<Pixel>(1 + i);
    return p;
}

TEST(Picture, ChecksClippingAndKeys) {
    const auto pic = numbered(3, 2);  // 1 2 3 / 4 5 6
    Surface s = blank(4, 2);
    // blit returns 0 and draws nothing when the source area leaves the picture, is empty, or the
    // picture has no pixels. Columns 1..3 overrun the 3-wide picture.
    EXPECT_EQ(blit(s, {0, 0}, *pic, Rect{1, 0, 3, 1}), 0) << "area beyond the picture";
    EXPECT_EQ(blit(s, {0, 0}, *pic, Rect{0, 0, 3, 1}), 0);
    EXPECT_EQ(blit(s, {0, 0}, *pic, Rect{-1, 0, -1, 0}), 0);
    EXPECT_EQ(blit(s, {0, 0}, *pic, Rect{1, 0, 0, 1}), 0) << "empty source";
    EXPECT_EQ(blit(s, {0, 0}, Picture{}, Rect{0, 0, 0, 0}), 0) << "no pixels";
    EXPECT_EQ(shape(s), (Shape{"....", "...."})) << "failures draw nothing";
    // A valid source drawn wholly off the surface still returns 1.
    EXPECT_EQ(blit(s, {5, 0}, *pic, Rect{0, 0, 2, 1}), 1) << "beyond the surface: done";

    // Source column 0 lands at -1 and is clipped, so columns 0 and 1 of row 1 get pixels 2 and 3.
    EXPECT_EQ(blit(s, {-1, 1}, *pic, Rect{0, 0, 2, 1}), 1);
    EXPECT_EQ(*s.at(0, 1), 2);
    EXPECT_EQ(*s.at(1, 1), 3);
    EXPECT_EQ(*s.at(2, 1), 0);

    Surface keyed = blank(3, 2), unkeyed = blank(3, 2), nokey = blank(3, 2);
    // With key 5, source pixel 5 at (1, 1) is not written.
    blit(keyed, {0, 0}, *pic, Rect{0, 0, 2, 1}, {.key = 5});
    blit(unkeyed, {0, 0}, *pic, Rect{0, 0, 2, 1});
    // kNoKey at level 0 must match the default options.
    blit(nokey, {0, 0}, *pic, Rect{0, 0, 2, 1}, {.key = kNoKey, .level = 0});
    EXPECT_EQ(*keyed.at(1, 1), 0) << "the key colour is left out";
    EXPECT_EQ(*keyed.at(2, 1), 6);
    EXPECT_EQ(std::vector<Pixel>(nokey.base, nokey.base + 6),
              std::vector<Pixel>(unkeyed.base, unkeyed.base + 6));
}

TEST(Picture, CentredCutsOrCentres) {
    const auto pic = numbered(2, 2);
    Surface s = blank(6, 4);
    // The 2 × 2 picture goes (6 - 2) / 2 = 2 columns and (4 - 2) / 2 = 1 row in from the corner.
    centred_picture(s, Rect{0, 0, 5, 3}, *pic, 3);
    EXPECT_EQ(shape(s), (Shape{"......", "..##..", "..##..", "......"}));
    Surface t = blank(3, 3);
    // Only the rectangle's single pixel (1, 1) is drawn, showing picture pixel 1; nothing spills
    // to column 2.
    centred_picture(t, Rect{1, 1, 1, 1}, *pic, 3);  // narrower than the picture: its left part
    EXPECT_EQ(*t.at(1, 1), 1);
    EXPECT_EQ(*t.at(2, 1), 0);
}

TEST(Background, LevelOnlyOnTheSecondBackSurface) {
    RenderState state;
    make_memory_surface(state.back, 2, 2);
    make_memory_surface(state.second_back, 2, 2);
    const auto pic = make_picture(2, 2, 0xF800);
    // Background fields are style, level, colour and picture. Level 8 blends red over 0 to 0x7800,
    // but only on second_back.
    const Background picture{BackgroundStyle::Picture, 8, 0, pic.get()};
    paint_background(state.back, state, picture);
    paint_background(state.second_back, state, picture);
    EXPECT_EQ(*state.back.at(1, 1), 0xF800);
    EXPECT_EQ(*state.second_back.at(1, 1), 0x7800);

    paint_background(state.back, state, {BackgroundStyle::White, 0, 0, nullptr});
    EXPECT_EQ(*state.back.at(0, 0), 0xFFFF) << "white is every bit set, not the converted colour";
    // On the primary back surface the level 8 is not applied, so the colour is written exactly.
    paint_background(state.back, state, {BackgroundStyle::Colour, 8, 0x001F, nullptr});
    EXPECT_EQ(*state.back.at(0, 0), 0x001F);
}

// Rectangles from a skin file can hold any 32-bit numbers: every primitive clips them without
// overflowing (UBSan runs this too) and draws only inside the surface.
TEST(Clipping, ExtremeRectangles) {
    // Rectangles include inverted ones (left above right), single points at the lowest value, and
    // ones reaching the highest column. Every paint style 1 to 10 and both blit directions run on
    // each of them.
    constexpr int32_t lo = INT32_MIN, hi = INT32_MAX;
    const auto pic = make_picture(4, 4, 1);
    Surface s = blank(4, 4);
    // Triangles with a top near the lowest value skip the rows above the surface at once, so
    // they are as cheap here as anywhere.
    for (const Rect& r :
         {Rect{lo, lo, hi, hi}, Rect{lo, 0, hi, 3}, Rect{hi, hi, lo, lo}, Rect{lo, lo, lo, lo},
          Rect{hi - 1, 0, hi, 2}, Rect{0, 0, lo, 3}, Rect{lo, lo, 3, 3}}) {
        for (int style = 1; style <= 10; ++style)
            paint_style(s, r, {static_cast<PaintStyle>(style), 4, 1, 0xFFFFFF, 0, pic.get()});
        centred_picture(s, r, *pic, 3);
        blit(s, {r.left, r.top}, *pic, Rect{0, 0, 3, 3});
        blit(s, {0, 0}, *pic, r);
    }
    // The surface's buffer must still hold its 16 pixels after every call.
    EXPECT_EQ(s.buffer_pixels(), 16);
}

TEST(PaintStyle, DispatchesByCode) {
    struct Case {
        PaintStyle style;
        Shape expected;
    };
    const Case cases[] = {
        {PaintStyle::None, {".....", ".....", "....."}},
        {PaintStyle::Fill, {".###.", ".###.", "....."}},
        {PaintStyle::BottomLine, {".....", ".###.", "....."}},
        {PaintStyle::FilledTriangleUp, {"..#..", "..#..", "....."}},
        {PaintStyle::Picture, {".....", ".....", "....."}},  // without a picture
    };
    for (const Case& c : cases) {
        Surface s = blank(5, 3);
        // Fields left out of the designated initialiser keep their defaults, so the Picture style
        // has no picture and draws nothing. Rect{1, 0, 3, 1} covers columns 1..3 on rows 0..1.
        paint_style(s, Rect{1, 0, 3, 1}, {.style = c.style, .colour = 1});
        EXPECT_EQ(shape(s), c.expected) << "style " << int(c.style);
    }
}

}  // namespace
}  // namespace kelvaro
