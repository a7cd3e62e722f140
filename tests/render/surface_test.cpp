/*
 * Tests the surface helpers: colour conversion to 16-bit pixels, configuring a surface from a
 * display's raw frame buffer or its game-display fallback, allocating and attaching buffers,
 * copying a back surface onto the frame with present, and the two slide effects. Each test builds
 * surfaces from a FakeDisplay or make_memory_surface, makes one call, and checks offsets or pixel
 * values.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "fake_display.h"
#include "render/render_state.h"
#include "render/surface.h"

namespace kelvaro {
namespace {

using test::FakeDisplay;

TEST(Surface, ColourConversion) {
    struct Case {
        uint16_t format, bpp;
        ColourValue colour;
        Pixel expected;
    };
    // RGB565 keeps only five bits of green, set in the top five of its six, so white becomes
    // 0xFFDF. For 0x0F0707, red 0x07 and green 0x07 lose their low three bits and become 0, and
    // blue 0x0F >> 3 = 1 gives 0x0001. An unknown format code (3) or a depth other than 16 gives
    // 0.
    const Case cases[] = {
        {kFormatRGB565, 16, 0xFFFFFF, 0xFFDF},  // lowest green bit stays 0
        {kFormatRGB555, 16, 0xFFFFFF, 0x7FFF},
        {kFormatRGB565, 16, 0x0000FF, 0xF800},  // red is the low byte
        {kFormatRGB565, 16, 0xFF0000, 0x001F},
        {kFormatRGB565, 16, 0x0F0707, 0x0001},  // low 3 bits dropped, no rounding
        {kFormatRGB555, 16, 0x00FF00, 0x03E0},
        {3, 16, 0xFFFFFF, 0},
        {kFormatRGB565, 32, 0xFFFFFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convert_colour(c.format, c.bpp, c.colour), c.expected)
            << "format " << c.format << " colour " << std::hex << c.colour;
}

TEST(Surface, NegativeXPitchOffsetsAndBuffer) {
    FakeDisplay display;
    display.raw = {kFormatRGB565, 16, nullptr, -2, 2 * 240, 240, 320};
    Surface s;
    // Byte pitches are halved into pixel pitches: -2 gives x_pitch -1 and 480 gives y_pitch 240.
    // The mirrored x pitch puts the lowest offset at (240 - 1) * -1 = -239 and the highest at 319
    // * 240.
    configure_surface(s, display, 0, 0, true);
    EXPECT_EQ(s.x_pitch, -1);
    EXPECT_EQ(s.y_pitch, 240);
    EXPECT_EQ(s.lowest_offset, -239);
    EXPECT_EQ(s.highest_offset, 319 * 240);
    ASSERT_TRUE(allocate_surface(s));
    EXPECT_EQ(s.buffer_pixels(), 240 * 320);
    // The allocated buffer begins at the lowest offset, so pixel (0,0) sits 239 pixels in and
    // (239,319) sits at offset 0 + 319 * 240.
    EXPECT_EQ(s.at(0, 0), s.buffer.get() + 239);  // last pixel of the buffer's first row
    EXPECT_EQ(s.at(239, 319), s.buffer.get() + 319 * 240);
    EXPECT_FALSE(allocate_surface(s)) << "an allocated surface is not allocated again";
}

TEST(Surface, GameDisplayFallbackKeepsUnknownFormat) {
    FakeDisplay display;
    display.raw_answers = false;
    // With no raw frame buffer the game-display numbers are used. The 2-byte x pitch and 960-byte
    // y pitch give contiguous rows, so the highest offset is 480 * 640 - 1.
    display.gx = {480, 640, 2, 960, 16, platform::kGameFormat555};
    Surface s;
    configure_surface(s, display, 0, 0, true);
    EXPECT_EQ(s.pixel_format, kFormatRGB555);
    EXPECT_EQ(s.width, 480);
    EXPECT_EQ(s.height, 640);
    EXPECT_EQ(s.highest_offset, 480 * 640 - 1);

    s.pixel_format = 7;
    display.gx.format_flags = 0;
    configure_surface(s, display, 0, 0, true);
    EXPECT_EQ(s.pixel_format, 7) << "no format flag keeps the previous code";
}

TEST(Surface, TaskBarMarginAndPresent) {
    FakeDisplay display;
    display.raw = {kFormatRGB565, 16, nullptr, 2, 480, 240, 320};
    RenderState state;
    // The 26-row task bar is taken off both surfaces, giving 320 - 26 = 294 rows. Only the frame
    // is shifted down by it; the back surface starts at its own row 0.
    configure_surfaces(state, display, 26, 0);
    EXPECT_EQ(state.frame.top_margin, 26);
    EXPECT_EQ(state.frame.height, 294);
    EXPECT_EQ(state.back.top_margin, 0);
    EXPECT_EQ(state.back.height, 294);
    ASSERT_TRUE(allocate_surface(state.back));

    std::vector<Pixel> memory(240 * 320, 0xAAAA);
    attach_surface(state.frame, memory.data());
    // Back pixels are numbered 1 to 240 * 294, so the last one copied must hold 240 * 294 and the
    // first must land at row 26.
    std::iota(state.back.buffer.get(), state.back.buffer.get() + 240 * 294, Pixel{1});
    ASSERT_TRUE(present(state.frame, state.back));
    EXPECT_EQ(memory[26 * 240 - 1], 0xAAAA) << "the task bar is left alone";
    EXPECT_EQ(memory[26 * 240], 1);
    EXPECT_EQ(memory[320 * 240 - 1], static_cast<Pixel>(240 * 294));

    // The moved surface only had memory attached, not allocated, so present refuses it as a
    // source.
    Surface unowned = std::move(state.frame);
    EXPECT_FALSE(present(state.back, unowned)) << "the source must own a buffer";
}

TEST(Surface, PresentBetweenDifferentLayoutsGoesThroughPitches) {
    Surface src;
    ASSERT_TRUE(make_memory_surface(src, 3, 2));
    std::iota(src.buffer.get(), src.buffer.get() + 6, Pixel{10});
    // A frame buffer mirrored left to right, rows padded to 4 pixels.
    std::vector<Pixel> memory(8, 0);
    Surface frame;
    // An x pitch of -2 bytes mirrors each row, and a y pitch of 8 bytes pads rows to 4 pixels.
    // Attaching at memory + 2 puts pixel (0,0) at index 2, so row 0 (10, 11, 12) is written
    // backwards into indices 2, 1, 0, and the padding at indices 3 and 7 stays 0.
    configure_surface(frame, platform::RawFrameBuffer{kFormatRGB565, 16, nullptr, -2, 8, 3, 2}, 0,
                      0, true);
    attach_surface(frame, memory.data() + 2);
    ASSERT_TRUE(present(frame, src));
    EXPECT_EQ(memory, (std::vector<Pixel>{12, 11, 10, 0, 15, 14, 13, 0}));
}

// Three surfaces of one row each: left holds 1..w, right 101..100+w.
struct Slides {
    // The frame starts at 51 to 56, so any column a call leaves untouched is visible in row().
    static constexpr int32_t w = 6;
    Surface frame, left, right;
    Slides() {
        make_memory_surface(frame, w, 1);
        make_memory_surface(left, w, 1);
        make_memory_surface(right, w, 1);
        for (int32_t x = 0; x < w; ++x) {
            *left.at(x, 0) = static_cast<Pixel>(1 + x);
            *right.at(x, 0) = static_cast<Pixel>(101 + x);
            *frame.at(x, 0) = static_cast<Pixel>(51 + x);
        }
    }
    std::vector<Pixel> row() const { return {frame.base, frame.base + w}; }
};

// split counts the columns taken from the end of left; the rest come from the start of right. For
// split 2 that is left's 5 and 6, then right's 101 to 104. Splits below 0 or above w behave like 0
// and w.
TEST(Surface, SideBySideComposition) {
    struct Case {
        int32_t split;
        std::vector<Pixel> expected;
    };
    const Case cases[] = {
        {0, {101, 102, 103, 104, 105, 106}},
        {6, {1, 2, 3, 4, 5, 6}},
        {2, {5, 6, 101, 102, 103, 104}},
        {-5, {101, 102, 103, 104, 105, 106}},  // out of range is clamped, not overrun
        {99, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        Slides s;
        ASSERT_TRUE(compose_side_by_side(s.frame, s.left, s.right, c.split));
        EXPECT_EQ(s.row(), c.expected) << "split " << c.split;
    }
}

TEST(Surface, ShiftAndFill) {
    struct Case {
        int32_t split, step;
        std::vector<Pixel> expected;
    };
    // A positive step pushes the old frame right by step and fills the first split columns from
    // the end of left. A negative step pushes it left and fills the last w - split columns from
    // the start of left. For (2, -2), old 53 and 54 move to x 0 and 1, and left's 1 to 4 fill x 2
    // to 5.
    const Case cases[] = {
        {1, 2, {6, 52, 53, 54, 55, 56}},   // split < step: only the fill
        {2, 2, {5, 6, 51, 52, 53, 54}},    // old picture pushed right
        {2, -2, {53, 54, 1, 2, 3, 4}},     // pushed left, new from the right
        {5, -2, {51, 52, 53, 54, 55, 1}},  // split - step > width: only the fill
    };
    for (const Case& c : cases) {
        Slides s;
        ASSERT_TRUE(shift_and_fill(s.frame, s.left, c.split, c.step));
        EXPECT_EQ(s.row(), c.expected) << "split " << c.split << " step " << c.step;
    }
}

TEST(Surface, SlidesRefuseMismatchedSurfaces) {
    Slides s;
    Surface narrow;
    ASSERT_TRUE(make_memory_surface(narrow, 3, 1));
    EXPECT_FALSE(compose_side_by_side(s.frame, s.left, narrow, 2));
    EXPECT_FALSE(shift_and_fill(s.frame, narrow, 2, 1));
    // A width mismatch makes both calls return false before they write anything, so the frame
    // keeps 51 to 56.
    EXPECT_EQ(s.row(), (std::vector<Pixel>{51, 52, 53, 54, 55, 56}));
}

}  // namespace
}  // namespace kelvaro
