#include <gtest/gtest.h>

#include "list_rig.h"
#include "screens/selector.h"

namespace kelvaro {
namespace {

using testing::ListRig;

// 26 contacts, one per letter, with letter cells 60 pixels square and a 40-pixel strip on the
// right: three columns of nine rows, 540 pixels, taller than the screen.
struct SelectorRig : ListRig {
    SelectorRig() {
        skin.AbcSelect_cell.width = 60;
        skin.AbcSelect_cell.height = 60;
        skin.AbcSelect_scrollbar.width = 40;
        skin.GroupSelect_scrollbar.width = 40;
        skin.ContactList_abc_select_button.rect = {0, 280, 59, 319};
        skin.ContactList_group_select_button.rect = {60, 280, 119, 319};
        settings.AbcSelect_scroll_speed_div = 4;
        settings.Tap_max_width = 10;
        settings.Tap_max_height = 10;
        settings.ContactList_start_move_height = 10;
        settings.Slide_min_width = 80;
        settings.Slide_max_height = 15;
        settings.ContactList_scroll_speed = 10;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            add(std::string(1, letter) + "name", std::string("Firm ") + letter);
        lay_out();
    }
    void down(int32_t x, int32_t y) {
        ScreenContext c = context();
        touch_down(c, {x, y});
    }
    void move(int32_t x, int32_t y) {
        ScreenContext c = context();
        touch_move(c, {x, y}, true);
    }
    void up(int32_t x, int32_t y) {
        ScreenContext c = context();
        touch_up(c, {x, y});
    }
    void tick(uint32_t id) {
        ScreenContext c = context();
        screen_timer(c, id);
    }
    void open_letters() {
        ScreenContext c = context();
        open_letter_selector(c);
    }
    void open_groups(bool tracking = true) {
        ScreenContext c = context();
        open_group_selector(c, false, tracking);
    }
};

TEST(LetterSelector, StripAutoScrollsByTheFingersDistanceFromTheMiddle) {
    SelectorRig rig;
    rig.open_letters();
    ASSERT_EQ(rig.groups.letter_scrollbar, 1);
    ASSERT_EQ(rig.groups.letters.content, 540);
    rig.groups.letters.offset = -100;
    rig.screens.touch.tracking = 1;
    // Near the top: (160 - 40) / 4 = 30 pixels a tick toward the start, ending at 0.
    rig.down(220, 40);
    EXPECT_TRUE(rig.timers.running(kTimerSelectorScroll));
    EXPECT_EQ(rig.screens.selector.scroll_step, 30);
    std::vector<int32_t> offsets;
    while (rig.timers.running(kTimerSelectorScroll) && offsets.size() < 10) {
        rig.tick(kTimerSelectorScroll);
        offsets.push_back(rig.groups.letters.offset);
    }
    EXPECT_EQ(offsets, (std::vector<int32_t>{-70, -40, -10, 0}));

    // Near the bottom it scrolls the other way and stops at the last screenful; leaving the strip
    // stops it at once.
    rig.move(220, 300);
    EXPECT_EQ(rig.screens.selector.scroll_step, -35);
    rig.tick(kTimerSelectorScroll);
    EXPECT_EQ(rig.groups.letters.offset, -35);
    rig.move(100, 300);
    EXPECT_FALSE(rig.timers.running(kTimerSelectorScroll));
    rig.move(220, 300);
    for (int i = 0; i < 20; ++i) rig.tick(kTimerSelectorScroll);
    EXPECT_EQ(rig.groups.letters.offset, 320 - 540 + 1);
    EXPECT_FALSE(rig.timers.running(kTimerSelectorScroll));

    // A divisor of 0 acts as 1.
    rig.settings.AbcSelect_scroll_speed_div = 0;
    rig.move(220, 150);
    EXPECT_EQ(rig.screens.selector.scroll_step, 10);
}

TEST(LetterSelector, ReleasesFollowTheOneTouchAndTouchedFlags) {
    // Opened from the button: the release on the button chooses nothing and only marks the
    // selector; the next release anywhere closes it.
    SelectorRig rig;
    rig.down(30, 300);
    ASSERT_EQ(rig.screens.state, ScreenState::Letters);
    EXPECT_FALSE(rig.screens.touch.tracking);
    rig.up(30, 300);
    EXPECT_EQ(rig.screens.state, ScreenState::Letters);
    EXPECT_TRUE(rig.screens.touch.touched);
    rig.down(220, 300);  // the strip: no cell
    rig.up(220, 300);
    EXPECT_EQ(rig.screens.state, ScreenState::List);
    EXPECT_FALSE(rig.timers.running(kTimerScrollTo));

    // With one-touch a release back on the button that opened the grid chose nothing: the grid
    // stays open for a tap on a letter. A release elsewhere without a letter goes back.
    SelectorRig one;
    one.settings.One_touch_abc_select = 1;
    one.down(30, 300);
    one.up(30, 300);
    EXPECT_EQ(one.screens.state, ScreenState::Letters);
    one.down(100, 70);
    EXPECT_TRUE(one.screens.touch.tracking);
    one.up(100, 70);
    EXPECT_EQ(one.screens.state, ScreenState::List);
    SelectorRig off;
    off.settings.One_touch_abc_select = 1;
    off.down(30, 300);
    off.move(220, 300);  // the strip: no cell
    off.up(220, 300);
    EXPECT_EQ(off.screens.state, ScreenState::List);
}

TEST(LetterSelector, ChoosingALetterAnimatesTheListToItsHead) {
    SelectorRig rig;
    rig.down(30, 300);
    rig.move(100, 70);  // second row, second column: the fifth letter
    const SelectorItem* cell = rig.groups.letter_list.selected_item();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text.str(), "E");
    rig.groups.list.offset = -50;
    rig.up(100, 70);
    EXPECT_EQ(rig.screens.state, ScreenState::List);
    EXPECT_EQ(rig.screens.active_scroll, &rig.groups.list);
    EXPECT_EQ(rig.contacts.current, nullptr);
    EXPECT_TRUE(rig.timers.running(kTimerScrollTo));
    EXPECT_EQ(rig.screens.touch.scroll_target, -cell->list_position + 50);
}

TEST(GroupSelector, ReleasesChooseSwitchOrFlick) {
    // The rows: All contacts, Favourites, Categories (switch), No group, then 26 companies.
    SelectorRig rig;
    rig.open_groups();
    ASSERT_EQ(rig.texts(rig.groups.group_list)[2], "Categories");
    // A tap on a company chooses it.
    rig.down(100, 4 * 40 + 20);
    rig.up(100, 4 * 40 + 20);
    EXPECT_EQ(rig.screens.state, ScreenState::List);
    EXPECT_EQ(rig.groups.kind, kGroupCompany);
    EXPECT_EQ(rig.groups.name.str(), "Firm A");

    // A release on the switch row switches the grouping and stays.
    rig.open_groups();
    rig.down(100, 2 * 40 + 20);
    rig.up(100, 2 * 40 + 20);
    EXPECT_EQ(rig.screens.state, ScreenState::Groups);
    EXPECT_EQ(rig.settings.Categories_by_default, 1);
    EXPECT_EQ(rig.texts(rig.groups.group_list)[2], "Companies");

    // A fast drag flicks the rows and chooses nothing.
    SelectorRig drag;
    drag.open_groups();
    drag.down(100, 300);
    drag.move(100, 250);
    drag.move(100, 200);
    EXPECT_EQ(drag.groups.groups.offset, -100);
    drag.up(100, 200);
    EXPECT_EQ(drag.screens.state, ScreenState::Groups);
    EXPECT_TRUE(drag.timers.running(kTimerFlick));
    EXPECT_EQ(drag.groups.group_list.selected, -1);
    EXPECT_NE(drag.contacts.current, nullptr);

    // Opened under the finger on the list's button: the first release is no tap.
    SelectorRig button;
    button.down(90, 300);
    ASSERT_EQ(button.screens.state, ScreenState::Groups);
    button.up(90, 300);
    EXPECT_EQ(button.screens.state, ScreenState::Groups);
    EXPECT_TRUE(button.screens.touch.tracking);
}

TEST(GroupSelector, OneTouchChoosesOnReleaseOutsideTheStrip) {
    SelectorRig rig;
    rig.settings.One_touch_group_select = 1;
    rig.lay_out();
    rig.down(90, 300);
    ASSERT_EQ(rig.screens.state, ScreenState::Groups);
    rig.move(100, 20);
    rig.move(220, 20);  // the strip: nothing selected, the rows scroll
    EXPECT_EQ(rig.groups.group_list.selected, -1);
    rig.up(220, 20);
    EXPECT_EQ(rig.screens.state, ScreenState::Groups);
    rig.down(100, 60);
    rig.up(100, 60);
    EXPECT_EQ(rig.screens.state, ScreenState::List);
    EXPECT_EQ(rig.groups.kind, kGroupFavourites);
}

}  // namespace
}  // namespace kelvaro
