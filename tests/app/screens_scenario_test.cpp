/*
 * Drives the program in the simulator through its touch screens and checks the state the simulator
 * dumps as JSON. The Phone fixture seeds the device with sample contacts and pins the timer, slide
 * and tap thresholds, so touches in the tests land as taps or slides and the timings come out as
 * predicted. Each test presses one of the 60-pixel buttons along the top bar and reads the dump's
 * "screen" code, "selector" items and "scroll" or "slide" offsets. From these it checks the screen
 * that opened, the item hit by a second tap, and where the list or the sliding info screen ends
 * up.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "sample_contacts.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::parse_dump;
using testing::SimFixture;

// A portrait phone with 120 sample contacts on the default skin: the list's buttons lie along
// the top (letters, groups, keypad, menu), each 60 pixels wide and 40 high.
struct Phone {
    explicit Phone(const std::string& name, int width = 240, int height = 320) : f(name) {
        f.options.screen_width = width;
        f.options.screen_height = height;
        EXPECT_TRUE(
            testing::seed_device(f.options.device_dir, device::sample_contacts(120, 3, false)));
        // A 20 ms timer tick sets the step that slide_offsets samples at. A horizontal move of at
        // least 60 pixels that strays at most 20 vertically counts as a slide. A touch that moves
        // within 15 by 13 pixels counts as a tap.
        for (auto [key, value] : {std::pair{"Timer.resolution", "20"},
                                  {"Slide.min_width", "60"},
                                  {"Slide.max_height", "20"},
                                  {"Tap.max_width", "15"},
                                  {"Tap.max_height", "13"},
                                  {"Show_last_used_contact", "0"}})
            f.set(key, value);
    }
    bool start() { return f.sim().start(); }
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    int screen() { return dump()["screen"].toInt(); }
    QJsonObject selector() { return dump()["selector"].toObject(); }

    SimFixture f;
};

TEST(ScreensScenario, LetterGridOpensUnderTheFingerAndScrollsTheListToTheLetter) {
    Phone p("screens-letters");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    // The letters button spans x 0 to 60 of the 40-pixel bar, so (30, 20) is its centre. Pressing
    // it opens the grid at once, before any release.
    sim.touch_down(30, 20);
    EXPECT_EQ(p.screen(), 1);
    QJsonArray cells = p.selector()["items"].toArray();
    ASSERT_GE(cells.size(), 6);
    EXPECT_FALSE(p.selector()["tracking"].toBool());
    // The sixth letter's cell; the list scrolls to its head after the release.
    const QJsonArray rect = cells[5].toObject()["rect"].toArray();
    // A rect holds left, top, right and bottom, so the centre averages items 0 and 2 for x and
    // items 1 and 3 for y.
    const int x = (rect[0].toInt() + rect[2].toInt()) / 2,
              y = (rect[1].toInt() + rect[3].toInt()) / 2;
    sim.touch_move(x, y);
    EXPECT_TRUE(p.selector()["tracking"].toBool());
    EXPECT_EQ(p.selector()["selected"].toInt(), 5);
    sim.touch_up(x, y);
    EXPECT_EQ(p.screen(), 0);
    // Gives the list scroll time to settle before the rows are measured.
    sim.wait(2000);
    // The letter's head comes to the top of the list, right under the 40-pixel button bar; its
    // first row follows the 22-pixel head.
    QJsonObject d = p.dump();
    const int offset = d["scroll"].toObject()["offset"].toInt();
    EXPECT_LT(offset, 0);
    const QString letter = cells[5].toObject()["text"].toString();
    const int first_top = testing::first_row_top(d, letter);
    EXPECT_EQ(first_top, 40 + 22) << letter.toStdString();
}

TEST(ScreensScenario, GroupSelectorChoosesAGroupByTap) {
    Phone p("screens-groups");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    // The second button spans x 60 to 120, which puts (90, 20) on it.
    sim.tap(90, 20);
    ASSERT_EQ(p.screen(), 3);
    QJsonArray rows = p.selector()["items"].toArray();
    ASSERT_GE(rows.size(), 5);
    EXPECT_EQ(rows[1].toObject()["code"].toInt(), 4);  // favourites
    const QJsonArray rect = rows[1].toObject()["rect"].toArray();
    sim.tap(100, (rect[1].toInt() + rect[3].toInt()) / 2);
    QJsonObject d = p.dump();
    EXPECT_EQ(d["screen"].toInt(), 0);
    // The dump reports the chosen group's kind as 3, although the selector listed the row with
    // code 4.
    EXPECT_EQ(d["group"].toObject()["kind"].toInt(), 3);
}

// The seam positions while the info screen slides in: a quarter of the remaining way per tick.
std::vector<int> slide_offsets(Phone& p) {
    std::vector<int> offsets;
    Simulator& sim = p.f.sim();
    // Samples every 20 ms, one timer tick, for at most 40 ticks (800 ms). It stops as soon as the
    // screen leaves the sliding code 255.
    for (int i = 0; i < 40 && p.screen() == 255; ++i) {
        offsets.push_back(p.dump()["slide"].toObject()["offset"].toInt());
        sim.wait(20);
    }
    return offsets;
}

TEST(ScreensScenario, SlidingRightOnAContactSlidesItsInformationIn) {
    for (const char* triple : {"1", "0"}) {
        Phone p(std::string("screens-info-slide-") + triple);
        p.f.set("TripleBuffer", triple);
        ASSERT_TRUE(p.start());
        Simulator& sim = p.f.sim();
        const QString name = p.dump()["current"].toObject()["list_text"].toString();
        // Drags 120 pixels right with no vertical travel, well past the 60-pixel slide minimum.
        sim.drag(20, 100, 140, 100, 100, 4);
        ASSERT_EQ(p.screen(), 255) << "TripleBuffer=" << triple;
        std::vector<int> offsets = slide_offsets(p);
        ASSERT_GE(offsets.size(), 2u);
        EXPECT_EQ(offsets[0], 0);
        // On a 240-pixel screen the first tick covers a quarter of 240, which is 60. The next tick
        // would add a quarter of the remaining 180, which is 45.
        EXPECT_EQ(offsets[1], 60);
        EXPECT_EQ(p.screen(), 2);
        EXPECT_EQ(p.dump()["current"].toObject()["list_text"].toString(), name);
        // A slide to the left goes back.
        sim.drag(170, 50, 20, 50, 100, 4);
        EXPECT_EQ(p.screen(), 255);
        sim.wait(1000);
        EXPECT_EQ(p.screen(), 0);
    }
}

TEST(ScreensScenario, MainMenuMarksOnAnEmptyReleaseThenRunsTheItem) {
    Phone p("screens-main-menu");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    // The fourth button spans x 180 to 240; a tap there opens the main menu.
    sim.tap(210, 20);
    ASSERT_EQ(p.screen(), 5);
    EXPECT_TRUE(p.selector()["touched"].toBool());
    QJsonArray items = p.selector()["items"].toArray();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[2].toObject()["code"].toInt(), 2);  // minimize
    const QJsonArray rect = items[2].toObject()["rect"].toArray();
    // Tapping the minimize item runs it at once: the screen returns to 0 and the window is no
    // longer visible.
    sim.tap(100, (rect[1].toInt() + rect[3].toInt()) / 2);
    QJsonObject d = p.dump();
    EXPECT_EQ(d["screen"].toInt(), 0);
    EXPECT_FALSE(d["window"].toObject()["visible"].toBool());
}

}  // namespace
}  // namespace kelvaro
