/*
 * Tests the caller-ID screen through CallerRig, which places four filled buttons on a 240 x 320
 * back surface and records the commands the screen sends through ScreenActions. Taps are sent as
 * down, move and up; keys go through caller_key_up. A button's state is read from one pixel after
 * a full redraw, which shows either its normal or its pressed colour. The cases cover when a tap
 * or key acts, a disabled recall button, passing one volume key per screen, a slide stopped by a
 * call, and long lines cut with an ellipsis.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "list_rig.h"
#include "platform/display.h"
#include "platform/phone.h"
#include "render/bitmap_font.h"
#include "render/surface.h"
#include "screens/caller_id_screen.h"
#include "screens/info_screen.h"
#include "telephony/call_state.h"

namespace kelvaro {
namespace {

using testing::ListRig;

// What the caller-ID screen asked of the program, one word per command.
struct RecordingActions : ScreenActions {
    // Only the four call commands are recorded, in the order they arrive; the other overrides do
    // nothing, so an empty list means the screen sent nothing.
    std::vector<std::string> done;
    void contact_action(ContactAction) override {}
    void list_action(ListAction) override {}
    void info_menu_action(InfoMenuItem) override {}
    void main_menu_action(MainMenuItem) override {}
    void dial(const TextString&) override {}
    std::unique_ptr<Picture> contact_photo(const ContactRecord&, int32_t, int32_t, bool) override {
        return nullptr;
    }
    void answer_call() override { done.push_back("answer"); }
    void reject_call() override { done.push_back("reject"); }
    void pass_key(uint32_t key) override { done.push_back("pass " + std::to_string(key)); }
    void recall() override { done.push_back("recall"); }
    std::string window_note() override { return "Act = 0 (), Fg = 0 ()"; }
};

// The two colours differ, so one pixel shows whether a button is drawn pressed.
constexpr Pixel kButton = 0x1111, kPressed = 0x2222;

// A 240 x 320 caller-ID screen: answer and reject side by side at the bottom, above them a
// silence button (function 2) on the left and a recall button (function 3) on the right.
struct CallerRig : ListRig {
    CallerRig() {
        // With a nonzero marker, answer and reject can act (the test that sets it to 0 shows they
        // then do nothing), and a non-empty number enables recall.
        call.marker = 7;
        call.pending = 1;
        call.number = "5550111";
        auto button = [this](SkinButton& b, SkinButton& sel, Rect r, uint8_t function) {
            b.rect = r;
            b.function = function;
            b.paint = sel.paint = PaintStyle::Fill;
            b.color = kButton;
            sel.color = kPressed;
        };
        button(skin.CallerID_answer_button, skin.CallerID_answer_button_sel, {0, 270, 119, 319}, 0);
        button(skin.CallerID_reject_button, skin.CallerID_reject_button_sel, {120, 270, 239, 319},
               0);
        button(skin.CallerID_button[0], skin.CallerID_button_sel[0], {0, 220, 119, 259}, 2);
        button(skin.CallerID_button[1], skin.CallerID_button_sel[1], {120, 220, 239, 259}, 3);
        // The back surface is allocated with positive pitches and no margin, so draws go to owned
        // memory. The screen is entered only after the skin and the call are set up.
        configure_surface(render.back, {kFormatRGB565, 16, nullptr, 2, 480, 240, 320}, 0, 0, false);
        allocate_surface(render.back);
        ScreenContext c = ctx();
        enter_caller_id_screen(c);
    }
    ScreenContext ctx() {
        // A fresh context is built for each step, so changes a test makes to call or settings
        // between steps are seen.
        ScreenContext c = context();
        c.actions = &actions;
        c.call = &call;
        return c;
    }
    // A command can only come on release, and only if both the press point and the release point
    // lie in the same button.
    void tap(TouchPoint from, TouchPoint to) {
        ScreenContext c = ctx();
        touch_down(c, from);
        touch_move(c, to, true);
        touch_up(c, to);
    }
    void key(uint32_t vk) {
        ScreenContext c = ctx();
        caller_key_up(c, vk);
    }
    Pixel pixel_after_draw(int32_t x, int32_t y) {
        ScreenContext c = ctx();
        // The whole screen is redrawn every time, so the pixel shows the current pressed or
        // disabled state rather than an older frame.
        draw_screen(c, ScreenState::CallerId, render.back);
        return *render.back.at(x, y);
    }

    CallState call;
    RecordingActions actions;
};

TEST(CallerIdScreen, AButtonActsOnlyWhenThePressAndTheReleaseLieInIt) {
    const struct {
        TouchPoint from, to;
        const char* command;  // nullptr: nothing
    } cases[] = {
        {{60, 300}, {70, 310}, "answer"},
        {{60, 300}, {180, 300}, nullptr},  // slid from answer onto reject
        {{180, 300}, {200, 280}, "reject"},
        {{60, 240}, {100, 230}, "pass 118"},
        {{60, 240}, {60, 100}, nullptr},  // from the silence button off it
        {{60, 100}, {60, 240}, nullptr},  // onto it from elsewhere
        {{180, 240}, {180, 240}, "recall"},
    };
    for (const auto& c : cases) {
        CallerRig rig;
        rig.tap(c.from, c.to);
        const std::vector<std::string> expected =
            c.command ? std::vector<std::string>{c.command} : std::vector<std::string>{};
        EXPECT_EQ(rig.actions.done, expected) << c.from.x << "," << c.from.y;
        // Every tap ends with the touch released, whether or not a command was sent.
        EXPECT_FALSE(rig.screens.touch.pressed());
    }
}

// A withheld or unknown caller has no number: recall is drawn faint and does nothing, by touch
// or by key; the same while a recall already waits.
TEST(CallerIdScreen, RecallIsDisabledWithoutANumberAndWhileItWaits) {
    for (const bool withheld : {true, false}) {
        CallerRig rig;
        rig.settings.CallerID_key_recall = 0x0D;
        // A black background keeps the area under the buttons from matching kButton.
        rig.skin.CallerID_background.paint = BackgroundStyle::Colour;  // black under the buttons
        rig.skin.CallerID_background.color = 0;
        EXPECT_EQ(rig.pixel_after_draw(180, 240), kButton);
        if (withheld)
            rig.call.number = "";
        else
            rig.call.recalling = 1;
        // The disabled recall button is drawn in another colour, while the silence button is still
        // drawn normally.
        EXPECT_NE(rig.pixel_after_draw(180, 240), kButton);
        EXPECT_EQ(rig.pixel_after_draw(60, 240), kButton);  // silence stays
        rig.tap({180, 240}, {180, 240});
        // Neither the tap nor the configured recall key adds a command.
        rig.key(0x0D);
        EXPECT_TRUE(rig.actions.done.empty()) << withheld;
    }
}

TEST(CallerIdScreen, WithoutACallMarkAnswerAndRejectDoNothing) {
    CallerRig rig;
    rig.call.marker = 0;
    // Both answer and reject are tried, by touch and by the talk and end keys.
    rig.tap({60, 300}, {60, 300});
    rig.tap({180, 300}, {180, 300});
    rig.key(platform::kKeyTalk);
    rig.key(platform::kKeyEnd);
    EXPECT_TRUE(rig.actions.done.empty());
}

TEST(CallerIdScreen, KeysAnswerRejectRecallAndPassOneVolumeKeyPerScreen) {
    CallerRig rig;
    rig.settings.CallerID_key_recall = 0x0D;
    EXPECT_EQ(rig.pixel_after_draw(60, 240), kButton);
    rig.key(platform::kKeyVolumeDown);
    rig.key(platform::kKeyVolumeDown);
    rig.key(platform::kKeyVolumeUp);
    // Three volume keys and a silence tap still produce only one pass, because once a key has been
    // passed this screen passes nothing more.
    rig.tap({60, 240}, {60, 240});
    EXPECT_EQ(rig.actions.done, std::vector<std::string>{"pass 118"});
    // The silence button stays drawn pressed for the rest of the screen.
    EXPECT_EQ(rig.pixel_after_draw(60, 240), kPressed);
    EXPECT_EQ(rig.pixel_after_draw(180, 240), kButton);

    rig.key(platform::kKeyTalk);
    rig.key(platform::kKeyEnd);
    rig.key(0x0D);
    EXPECT_EQ(rig.actions.done,
              (std::vector<std::string>{"pass 118", "answer", "reject", "recall"}));

    // The next caller-ID screen may pass a key again.
    ScreenContext c = rig.ctx();
    // Entering the screen again clears the pass allowance and the pressed drawing of the silence
    // button.
    enter_caller_id_screen(c);
    EXPECT_EQ(rig.pixel_after_draw(60, 240), kButton);
    rig.key(platform::kKeyVolumeUp);
    EXPECT_EQ(rig.actions.done.back(), "pass 117");
}

TEST(CallerIdScreen, AFingerOnAButtonDrawsItPressed) {
    CallerRig rig;
    ScreenContext c = rig.ctx();
    touch_down(c, {60, 300});
    EXPECT_EQ(rig.pixel_after_draw(10, 280), kPressed);
    EXPECT_EQ(rig.pixel_after_draw(130, 280), kButton);
    // Sliding the finger onto reject moves the pressed drawing to it before any release.
    touch_move(c, {130, 280}, true);
    EXPECT_EQ(rig.pixel_after_draw(10, 280), kButton);
    EXPECT_EQ(rig.pixel_after_draw(130, 280), kPressed);
}

TEST(CallerIdScreen, ACallDuringASlideStopsIt) {
    CallerRig rig;
    rig.contacts.current = rig.add("Alice");
    rig.lay_out();
    rig.screens.state = ScreenState::List;
    ScreenContext c = rig.ctx();
    // Opening the info screen from the list starts a slide timer; entering caller ID must stop it
    // and take over the screen state.
    open_info_screen(c);
    ASSERT_TRUE(rig.timers.running(kTimerSlide));
    enter_caller_id_screen(c);
    EXPECT_FALSE(rig.timers.running(kTimerSlide));
    EXPECT_EQ(rig.screens.state, ScreenState::CallerId);
}

// A name, number or information line wider than its rectangle is cut between characters and
// ends with "…", centred inside the block, never past it.
TEST(CallerIdScreen, LongLinesEndWithAnEllipsisInsideTheirRectangles) {
    constexpr Pixel kInk = 0xFFFF;
    BitmapFont font;
    font.height = 10;
    // Every glyph is a solid 8 x 10 block, so the inked columns show exactly how many characters
    // were drawn.
    for (Glyph& g : font.glyphs) {  // every character a solid block 8 wide
        g.width = 8;
        g.image = std::make_unique<uint8_t[]>(10);
        std::fill_n(g.image.get(), 10, 0xFF);
    }
    // Sixty characters at 8 pixels is 480 columns, far wider than any of the blocks.
    const std::string long_text(60, 'W');
    for (const bool known : {false, true}) {
        CallerRig rig;
        auto block = [&](SkinBlock& b, Rect r) {
            b.rect = r;
            b.text_rect = {r.left + 2, r.top, r.right - 2, r.bottom};
            b.text_font_ref = &font;
            b.text_color = kInk;
            b.text_align = Align::MiddleCentre;
        };
        block(rig.skin.CallerID_name, {8, 100, 231, 129});
        block(rig.skin.CallerID_phone, {8, 130, 231, 149});
        block(rig.skin.CallerID_info, {8, 150, 231, 169});
        // When there is no contact, the long not-found text fills the name block, so truncation is
        // tested in both passes.
        rig.language.CallerID_not_found = long_text;
        rig.settings.CallerID_name_text_format = "%f";
        rig.settings.CallerID_info_format = "%f";
        rig.call.number = long_text;
        if (known) {
            rig.call.contact = rig.add("Caller");
            rig.call.contact->details.set(kDetailFirstName, long_text);
        }
        ScreenContext c = rig.ctx();
        draw_screen(c, ScreenState::CallerId, rig.render.back);
        auto ink_at = [&](int32_t x, int32_t y) { return *rig.render.back.at(x, y) == kInk; };
        for (const SkinBlock* b :
             {&rig.skin.CallerID_name, &rig.skin.CallerID_phone, &rig.skin.CallerID_info}) {
            if (b == &rig.skin.CallerID_info && !known) continue;  // shown for a contact only
            const int32_t y = (b->rect.top + b->rect.bottom) / 2;
            // 26 characters and the ellipsis (27 × 8 = 216) centred in the 220 columns from 1.
            EXPECT_FALSE(ink_at(b->text_rect.left, y)) << known << " " << b->rect.top;
            EXPECT_TRUE(ink_at(b->text_rect.left + 1, y)) << known << " " << b->rect.top;
            EXPECT_TRUE(ink_at(b->text_rect.left + 216, y)) << known << " " << b->rect.top;
            EXPECT_FALSE(ink_at(b->text_rect.left + 217, y)) << known << " " << b->rect.top;
            // The columns just outside the text rectangle and the screen's last column stay free
            // of ink, so no text runs past its block.
            for (int32_t x : {b->text_rect.left - 1, b->text_rect.right + 1, 239})
                EXPECT_FALSE(ink_at(x, y)) << known << " " << b->rect.top << " at " << x;
        }
    }
}

}  // namespace
}  // namespace kelvaro
