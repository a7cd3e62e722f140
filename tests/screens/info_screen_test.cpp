/*
 * Drives the contact information screen through InfoRig. open_info_screen starts a slide, and
 * screen_timer ticks it until the state turns from Sliding to Info. Touch_down, touch_move and
 * touch_up then act on the phone line, the two text blocks or the photo box. Drags step the
 * current phone, slide back to the list or move overflowing block text within clamps. draw_screen
 * lays the blocks out before painting, and while the photo is held it paints one full-screen
 * picture decoded once.
 */
#include <gtest/gtest.h>

#include "list_rig.h"
#include "render/bitmap_font.h"
#include "render/picture.h"
#include "screens/info_screen.h"
#include "screens/slide.h"

namespace kelvaro {
namespace {

using testing::ListRig;

// The information screen of a contact with four phones (the first preferred), with a phone line
// across the top, two text blocks below it and slides of 80 pixels.
struct InfoRig : ListRig {
    InfoRig() {
        // add already gives Alice one phone, and the three added here make four, indexes 0 to 3,
        // which the drag tests step through.
        ContactRecord* r = add("Alice");
        for (const char* number : {"556", "557", "558"})
            r->details.add_phone(PhoneEntry{0, 0x0097001F, number});
        lay_out();
        contacts.current = r;
        // The phone line spans y 40 to 70, the 30 of ContactInfo_change_phone_height. Block 1
        // covers x 0 to 119 and block 2 covers x 120 to 239, both from y 120 to 279, so y 300 lies
        // below both.
        skin.ContactInfo_phone.rect = {0, 40, 239, 70};
        skin.ContactInfo_info.rect = skin.ContactInfo_info.no_photo_rect = {0, 120, 119, 279};
        // Both text rectangles are 103 wide (111 - 8) and 147 high (273 - 126), the limits that
        // block text is clamped against.
        skin.ContactInfo_info.text_rect =
            skin.ContactInfo_info.no_photo_text_rect = {8, 126, 111, 273};
        skin.ContactInfo_info2.rect = {120, 120, 239, 279};
        skin.ContactInfo_info2.text_rect = {128, 126, 231, 273};
        settings.Window_change_slide_speed_div = 4;
        settings.ContactInfo_change_phone_height = 30;
        settings.Slide_min_width = 80;
        settings.Slide_max_height = 15;
    }
    ScreenContext c() { return context(); }
    void open() {
        ScreenContext ctx = c();
        open_info_screen(ctx);
    }
    // Runs the slide to its end; the offsets after each tick.
    std::vector<int32_t> slide() {
        std::vector<int32_t> offsets;
        ScreenContext ctx = c();
        // The 1000-tick cap ends the loop even if the slide timer never stops.
        while (timers.running(kTimerSlide) && offsets.size() < 1000) {
            screen_timer(ctx, kTimerSlide);
            offsets.push_back(screens.slide.offset);
        }
        return offsets;
    }
    void drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int steps = 5) {
        ScreenContext ctx = c();
        touch_down(ctx, {x1, y1});
        for (int i = 1; i <= steps; ++i)
            touch_move(ctx, {x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps}, true);
        touch_up(ctx, {x2, y2});
    }
    // current_phone is an index into the current record's phones.
    int32_t phone() const { return contacts.current->current_phone; }
};

TEST(Slide, OpeningAndClosingDecelerateToTheEdge) {
    InfoRig rig;
    rig.open();
    EXPECT_EQ(rig.screens.state, ScreenState::Sliding);
    // The first tick moves 240 / 4 = 60. The later offsets fit a quarter of the remaining
    // distance, rounded to nearest and never below one pixel: 105 + 135 / 4 = 138.75 gives 139,
    // and the last 239 + 0.25 still moves to 240.
    EXPECT_EQ(rig.slide(), (std::vector<int32_t>{60, 105, 139, 164, 183, 197, 208, 216, 222, 227,
                                                 230, 233, 235, 236, 237, 238, 239, 240}));
    EXPECT_EQ(rig.screens.state, ScreenState::Info);

    ScreenContext ctx = rig.c();
    back_to_list(ctx);
    // back_to_list starts from the fully open offset; the first closing tick takes off 60, leaving
    // 180.
    EXPECT_EQ(rig.screens.slide.offset, 240);
    std::vector<int32_t> back = rig.slide();
    EXPECT_EQ(back.front(), 180);
    EXPECT_EQ(back.back(), 0);
    EXPECT_EQ(rig.screens.state, ScreenState::List);
    EXPECT_EQ(rig.screens.active_scroll, &rig.groups.list);

    // A divisor of 0 acts as 1: one tick.
    rig.settings.Window_change_slide_speed_div = 0;
    rig.open();
    EXPECT_EQ(rig.slide(), (std::vector<int32_t>{240}));
}

TEST(InfoScreen, DraggingThePhoneLineStepsOneNumberPerHeight) {
    InfoRig rig;
    rig.open();
    rig.slide();
    // 95 pixels down from inside the phone line covers three whole heights of 30, so the phone
    // goes from 0 to 3. Later, 95 up from y 60 goes back three to 0.
    rig.drag(100, 45, 100, 45 + 95);
    EXPECT_EQ(rig.phone(), 3);
    EXPECT_EQ(rig.screens.info.phone_travel, 0);  // cleared by the release
    rig.drag(100, 140, 100, 140 - 95);            // starts below the phone line: no step
    EXPECT_EQ(rig.phone(), 3);
    rig.drag(100, 60, 100, 60 - 95);
    EXPECT_EQ(rig.phone(), 0);
}

TEST(InfoScreen, SlidesStepThePhoneOrGoBackExceptInsideTheBlocks) {
    InfoRig rig;
    rig.open();
    rig.slide();
    // 100 sideways and 0 down passes Slide_min_width of 80 within Slide_max_height of 15, but the
    // drag starts inside block 1.
    rig.drag(10, 200, 110, 200);  // right, inside block 1
    EXPECT_EQ(rig.phone(), 0);
    rig.drag(10, 300, 110, 300);  // right, below the blocks
    EXPECT_EQ(rig.phone(), 1);
    // 40 down exceeds Slide_max_height of 15, so this is no slide.
    rig.drag(10, 300, 110, 340);  // went down too far: no slide
    EXPECT_EQ(rig.phone(), 1);
    EXPECT_EQ(rig.screens.state, ScreenState::Info);
    rig.drag(200, 300, 100, 300);  // left: back to the list
    EXPECT_EQ(rig.screens.state, ScreenState::Sliding);
    EXPECT_EQ(rig.screens.slide.target, ScreenState::List);
}

TEST(InfoScreen, BlockTextsDragOnlyAsFarAsTheyOverflow) {
    InfoRig rig;
    rig.open();
    rig.slide();
    InfoScreen& info = rig.screens.info;
    info.block[0] = {0, 0, 50, 60};    // fits its 103 x 147 text rectangle
    info.block[1] = {0, 0, 300, 400};  // larger than it
    rig.drag(60, 250, 0, 130);
    EXPECT_EQ(info.block[0].x, 0);
    EXPECT_EQ(info.block[0].y, 0);
    // The limits are 103 - 300 = -197 and 147 - 400 = -253. Here x would move by -200 and stops at
    // -197, while y moves -140, which is still in range.
    rig.drag(230, 270, 30, 130);
    EXPECT_EQ(info.block[1].x, -197);  // 200 to the left, clamped
    EXPECT_EQ(info.block[1].y, -140);
    // Each drag adds 109 and 149; together the two would pass 0, where the offsets stop.
    rig.drag(130, 130, 239, 279);
    rig.drag(130, 130, 239, 279);
    EXPECT_EQ(info.block[1].x, 0);
    EXPECT_EQ(info.block[1].y, 0);
    rig.drag(230, 270, 0, 0);  // far beyond: clamped
    EXPECT_EQ(info.block[1].x, 103 - 300);
    EXPECT_EQ(info.block[1].y, 147 - 400);
}

// Photos of one colour in the size asked for, counted.
struct PhotoActions : ScreenActions {
    int photos = 0;
    void contact_action(ContactAction) override {}
    void list_action(ListAction) override {}
    void info_menu_action(InfoMenuItem) override {}
    void main_menu_action(MainMenuItem) override {}
    void dial(const TextString&) override {}
    std::unique_ptr<Picture> contact_photo(const ContactRecord&, int32_t w, int32_t h,
                                           bool) override {
        ++photos;
        return make_picture(w, h, 0x07E0);
    }
    void answer_call() override {}
    void reject_call() override {}
    void pass_key(uint32_t) override {}
    void recall() override {}
    std::string window_note() override { return {}; }
};

// The layout before each draw measures the blocks and decodes the held photo once; the draw
// only paints what the layout left.
TEST(InfoScreen, LayoutMeasuresTheBlocksAndDecodesTheHeldPhotoOnce) {
    InfoRig rig;
    PhotoActions actions;
    // Photos are shown, and a tap on the photo box at x 180 to 239, y 0 to 39 asks for the full
    // picture.
    rig.settings.ContactInfo_show_photos = 1;
    rig.settings.ContactInfo_fullscreen_photo_on_tap = 1;
    rig.skin.ContactInfo_photo.rect = {180, 0, 239, 39};
    rig.skin.ContactInfo_background.paint = BackgroundStyle::Black;
    auto font = std::make_unique<BitmapFont>();
    font->height = 10;
    rig.skin.ContactInfo_info2.text_font_ref = font.get();
    rig.skin.ContactInfo_info2.text_align = Align::TopLeft;
    ASSERT_TRUE(make_memory_surface(rig.render.back, 240, 320));
    ScreenContext c = rig.c();
    c.actions = &actions;
    open_info_screen(c);
    rig.slide();
    ASSERT_EQ(actions.photos, 1) << "the photo box";
    InfoScreen& info = rig.screens.info;
    info.text1 = "";
    info.text2 = "one\ntwo\nthree";
    // These are stale sizes that the layout before the draw must replace.
    info.block[0] = info.block[1] = {0, 0, 99, 99};
    draw_screen(c, ScreenState::Info, rig.render.back);
    EXPECT_EQ(info.block[0].width, 0) << "no text takes no room";
    EXPECT_EQ(info.block[0].height, 0);
    // Three lines of the 10-pixel font make 30.
    EXPECT_EQ(info.block[1].height, 30);

    // (200, 20) is inside the photo box. Holding it decodes one more picture, at screen size, and
    // the three draws reuse it.
    touch_down(c, {200, 20});
    for (int frame = 0; frame < 3; ++frame) draw_screen(c, ScreenState::Info, rig.render.back);
    EXPECT_EQ(actions.photos, 2) << "decoded once while held";
    EXPECT_EQ(*rig.render.back.at(10, 300), 0x07E0) << "over the whole screen";
    touch_up(c, {200, 20});
    draw_screen(c, ScreenState::Info, rig.render.back);
    // The release drops the full picture, and the next draw no longer covers (10, 300).
    EXPECT_EQ(info.full_picture, nullptr);
    EXPECT_NE(*rig.render.back.at(10, 300), 0x07E0);
}

}  // namespace
}  // namespace kelvaro
