/*
 * Checks the skin drawing helpers on memory surfaces. It covers the splash screen's progress bar
 * and its one-time overlay picture, the swap of a button for its pressed twin, and the horizontal
 * test for the scroll bar strip. Each test sets only the skin fields the helper reads, draws, then
 * reads single pixels back through Surface::at to see which colour landed where.
 */
#include "skin/skin_draw.h"

#include <gtest/gtest.h>

#include "render/picture.h"
#include "render/render_state.h"
#include "skin/skin_references.h"
#include "skin/splash.h"
#include "skin_rig.h"

namespace kelvaro {
namespace {

// Four distinct pixel values, so each pixel read back tells which part drew it: the splash
// backdrop, the bar, a button or its pressed twin.
constexpr Pixel kPaper = 0x0000, kBar = 0x07E0, kNormal = 0x001F, kPressed = 0xF800;

TEST(Splash, SegmentsAreOneFreeColumnApartAndPicturesGoAfterTheFirstDraw) {
    RenderState render;
    ASSERT_TRUE(make_memory_surface(render.back, 240, 320));
    SkinData skin;
    skin.SplashScreen.style = 3;  // plain colour
    skin.SplashScreen.color = kPaper;
    skin.SplashScreen.progress_color = kBar;
    skin.SplashScreen.progress_rect = {20, 280, 219, 289};
    skin.SplashScreen.picture_add_rect = {0, 0, 1, 1};
    skin.pictures.push_back({"SplashScreen.picture_add", make_picture(2, 2, kPressed)});
    skin.Contact.picture = "SplashScreen.picture_add";
    // Binding the names here lets the test check below that Contact's reference to the shared
    // splash overlay is cleared along with the picture itself.
    resolve_skin_references(skin);
    ASSERT_NE(skin.Contact.picture_ref, nullptr);

    // At step 0 the overlay is painted at picture_add_rect and then freed, and no bar segment is
    // drawn yet, so the bar's first corner still shows the backdrop.
    draw_splash(render, skin, 0);
    EXPECT_EQ(*render.back.at(1, 1), kPressed);
    EXPECT_EQ(*render.back.at(20, 280), kPaper);
    EXPECT_EQ(skin.pictures[0].picture, nullptr);
    EXPECT_EQ(skin.SplashScreen.picture_add_ref, nullptr);
    EXPECT_EQ(skin.Contact.picture_ref, nullptr);

    draw_splash(render, skin, 10);
    std::string row;
    for (int32_t x = 0; x < 240; ++x) row += *render.back.at(x, 285) == kBar ? '#' : '.';
    std::string expected(240, '.');
    // Ten segments of 20 columns start at x = 20, each 21 columns after the one before, so segment
    // 9 covers 209..228.
    for (int32_t i = 0; i < 10; ++i) expected.replace(20 + 21 * i, 20, 20, '#');
    EXPECT_EQ(row, expected);                    // 20..39, 41..60, ..., 209..228
    EXPECT_EQ(*render.back.at(1, 1), kPressed);  // painted once, kept since
    // The rectangle is inclusive: row 279 lies just above it and row 289 is its last row.
    EXPECT_EQ(*render.back.at(30, 279), kPaper);
    EXPECT_EQ(*render.back.at(30, 289), kBar);
}

TEST(SkinDraw, ButtonShowsItsTwinWhilePressedInsideOrForced) {
    Surface s;
    ASSERT_TRUE(make_memory_surface(s, 100, 100));
    SkinButton button, twin;
    button.rect = {10, 10, 49, 29};
    button.paint = twin.paint = PaintStyle::Fill;
    button.color = kNormal;
    twin.color = kPressed;
    twin.rect = {60, 60, 99, 99};  // never used: the twin draws in the button's rectangle

    struct Case {
        int32_t x, y;
        bool force;
        Pixel shown;
    };
    // A pointer at -1,-1 lies outside every rectangle. 10,10 and 49,29 are the button's inclusive
    // corners and 50,29 is one column past them. 70,70 lies only inside the twin's own rectangle,
    // which must not count.
    for (const Case& c : {Case{-1, -1, false, kNormal}, Case{10, 10, false, kPressed},
                          Case{49, 29, false, kPressed}, Case{50, 29, false, kNormal},
                          Case{70, 70, false, kNormal}, Case{-1, -1, true, kPressed}}) {
        // Each round repaints the surface to paper, so a colour left by the previous case cannot
        // pass for this one.
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 100; ++x) *s.at(x, y) = kPaper;
        draw_button(s, button, twin, c.force, c.x, c.y);
        EXPECT_EQ(*s.at(30, 20), c.shown) << c.x << "," << c.y << " force " << c.force;
        EXPECT_EQ(*s.at(70, 70), kPaper);
    }
}

TEST(SkinDraw, ScrollBarZone) {
    struct Case {
        int32_t x;
        uint8_t on_left;
        bool inside;
    };
    // With on_left 1 the zone is the first 20 of the 240 columns (0..19). With 0 it is the last 20
    // (220..239). Any other value, such as 2, gives no zone.
    for (const Case& c : {Case{-1, 1, false}, Case{0, 1, true}, Case{19, 1, true},
                          Case{20, 1, false}, Case{219, 0, false}, Case{220, 0, true},
                          Case{239, 0, true}, Case{240, 0, false}, Case{0, 2, false}})
        EXPECT_EQ(in_scrollbar_zone(c.x, 240, c.on_left, 20), c.inside)
            << c.x << " on_left " << int{c.on_left};
}

}  // namespace
}  // namespace kelvaro
