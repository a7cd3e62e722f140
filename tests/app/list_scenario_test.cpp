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

// A portrait phone with 200 sample contacts and the list's gesture settings made explicit.
struct ListPhone {
    explicit ListPhone(const std::string& name) : f(name) {
        f.options.screen_width = 240;
        f.options.screen_height = 320;
        EXPECT_TRUE(
            testing::seed_device(f.options.device_dir, device::sample_contacts(200, 7, false)));
        for (auto [key, value] : {std::pair{"Timer.resolution", "20"},
                                  {"Tap.delay", "700"},
                                  {"ContactList.scroll.speed", "10"},
                                  {"ContactList.start_move_height", "10"},
                                  {"Slide.min_width", "80"},
                                  {"Slide.max_height", "15"},
                                  {"Tap.max_width", "20"},
                                  {"Tap.max_height", "10"},
                                  {"Show_last_used_contact", "0"},
                                  // a tap selects a row without opening its information
                                  {"One_tap_contact_select", "0"}})
            f.set(key, value);
    }
    bool start() { return f.sim().start(); }
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    int32_t offset() { return dump()["scroll"].toObject()["offset"].toInt(); }
    // The middle of the n-th drawn row on the screen.
    int32_t row_y(int n) {
        QJsonObject d = dump();
        QJsonObject row = d["rows"].toArray()[n].toObject();
        return (row["top"].toInt() + row["bottom"].toInt()) / 2 +
               d["scroll"].toObject()["offset"].toInt();
    }
    // The index of the drawn row that is selected, or 0.
    int selected_row() {
        const QJsonArray rows = dump()["rows"].toArray();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].toObject()["selected"].toBool()) return i;
        return 0;
    }
    QString current_text() { return dump()["current"].toObject()["list_text"].toString(); }
    QJsonObject current_record() {
        const int id = dump()["current"].toObject()["id"].toInt();
        for (const QJsonValue& r : dump()["contacts"].toObject()["records"].toArray())
            if (r.toObject()["id"].toInt() == id) return r.toObject();
        return {};
    }
    int current_phone() { return current_record()["current_phone"].toInt(-1); }
    int phone_count() { return static_cast<int>(current_record()["phones"].toArray().size()); }

    SimFixture f;
};

TEST(ListScenario, FirstScreenShowsTheRowsWithHeadsAndTheFirstContactSelected) {
    ListPhone p("list-first-screen");
    ASSERT_TRUE(p.start());
    QJsonObject d = p.dump();
    EXPECT_EQ(d["screen"].toInt(), 0);
    QJsonArray rows = d["rows"].toArray();
    ASSERT_GE(rows.size(), 4);
    EXPECT_TRUE(rows[0].toObject()["head"].toBool());
    EXPECT_TRUE(rows[0].toObject()["selected"].toBool());
    EXPECT_EQ(rows[0].toObject()["list_text"], d["current"].toObject()["list_text"]);
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i].toObject()["top"].toInt(), rows[i - 1].toObject()["bottom"].toInt());
    EXPECT_GT(d["scroll"].toObject()["content"].toInt(), 320);
}

TEST(ListScenario, AFlickFollowsTheSwipeSpeedAndSlowsDown) {
    ListPhone p("list-flick");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    // 100 pixels up in 100 ms with speed 10: 10 pixels a tick, downward through the list.
    sim.drag(120, 250, 120, 150, 100, 10);
    QJsonObject touch = p.dump()["touch"].toObject();
    EXPECT_EQ(touch["velocity"].toDouble(), -10.0);
    const int32_t released = p.offset();
    EXPECT_EQ(released, -100 + 10);  // the finger's travel past the start distance
    sim.wait(20);
    EXPECT_EQ(p.offset(), released - 9);  // -10 + 0.5, truncated toward zero
    sim.wait(2000);
    EXPECT_EQ(p.dump()["timers"].toArray().size(), 0);
    EXPECT_LT(p.offset(), released - 9);

    // The same swipe in 150 ms: 1000 / 150 truncated.
    sim.drag(120, 250, 120, 150, 150, 10);
    EXPECT_EQ(p.dump()["touch"].toObject()["velocity"].toDouble(), -6.0);
}

TEST(ListScenario, LongTapCallsAndASidewaysMoveCancelsIt) {
    ListPhone p("list-long-tap");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    const int32_t y = p.row_y(1);
    sim.touch_down(120, y);
    sim.touch_move(140, y);  // 20 pixels: the tap tolerance is left
    sim.wait(800);
    sim.touch_up(140, y);
    EXPECT_EQ(p.f.out.str().find("dial "), std::string::npos);

    sim.touch_down(120, y);
    sim.wait(700);
    EXPECT_NE(p.f.out.str().find("dial "), std::string::npos) << p.f.out.str();
    sim.touch_up(120, y);
    // After the call the program steps aside and waits on the contact list.
    QJsonObject d = p.dump();
    EXPECT_FALSE(d["window"].toObject()["visible"].toBool());
    EXPECT_EQ(d["screen"].toInt(), 0);
}

TEST(ListScenario, ACallMadeFromTheListShowsInTheHistory) {
    ListPhone p("list-history");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    sim.tap(120, p.row_y(1), 10);
    const QString name = p.current_text();
    sim.touch_down(120, p.row_y(1));
    sim.wait(700);
    sim.touch_up(120, p.row_y(1));
    sim.wait(5000);
    sim.hang_up();
    sim.activate();
    // The Recent button: the call history, its row named after the contact that was called.
    sim.tap(150, 310, 10);
    const QJsonObject d = p.dump();
    EXPECT_TRUE(d["group"].toObject()["history_mode"].toBool());
    const QJsonArray rows = d["rows"].toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()["list_text"].toString(), name);
    EXPECT_TRUE(rows[0].toObject()["phone_text"].toString().contains("| "))
        << rows[0].toObject()["phone_text"].toString().toStdString();
    // Back to all contacts: the rows are contacts again.
    sim.tap(30, 310, 10);
    EXPECT_FALSE(p.dump()["group"].toObject()["history_mode"].toBool());
    // A second start with "/history" brings the running program forward on the history.
    EXPECT_EQ(sim.second_start("/history"), 0);
    EXPECT_TRUE(p.dump()["group"].toObject()["history_mode"].toBool());
    EXPECT_EQ(p.dump()["history"].toArray().size(), 1);
}

TEST(ListScenario, SlideLeftStepsThePhoneUnlessTheFingerMovedAway) {
    ListPhone p("list-slide");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    // A drawn row whose contact has two phones or more.
    int32_t y = -1;
    for (int n = 0; n < 5 && y < 0; ++n) {
        sim.tap(120, p.row_y(n), 10);
        if (p.phone_count() >= 2) y = p.row_y(n);
    }
    ASSERT_GE(y, 0);
    const int first = p.current_phone();
    sim.drag(200, y, 60, y, 100, 5);
    const int second = p.current_phone();
    EXPECT_NE(second, first);

    // Up past the slide height and back again: no slide.
    sim.touch_down(200, y);
    sim.touch_move(200, y - 30);
    sim.touch_move(200, y);
    sim.touch_move(60, y);
    sim.touch_up(60, y);
    EXPECT_EQ(p.current_phone(), second);
}

TEST(ListScenario, ReverseScrollMovesAgainstTheFingerWithoutMovingTheSelection) {
    for (bool reverse : {false, true}) {
        ListPhone p(reverse ? "list-reverse" : "list-forward");
        p.f.set("Reverse_scroll", reverse ? "1" : "0");
        ASSERT_TRUE(p.start());
        Simulator& sim = p.f.sim();
        const QString selected = p.current_text();
        // The finger goes down the screen from the selected row: the list would show what is
        // above its top.
        const int32_t y = p.row_y(p.selected_row());
        sim.touch_down(120, y);
        for (int i = 1; i <= 10; ++i) {
            sim.wait(40);
            sim.touch_move(120, y + 10 * i);
        }
        if (reverse) {
            EXPECT_LT(p.offset(), -50);
            EXPECT_EQ(p.current_text(), selected);
        } else {
            EXPECT_EQ(p.offset(), 0);
        }
        sim.touch_up(120, 300);
    }
}

TEST(ListScenario, CycleScrollWrapsPastTheLastRow) {
    ListPhone p("list-cycle");
    p.f.set("Cycle_scroll", "1");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.f.sim();
    const int32_t content = p.dump()["scroll"].toObject()["content"].toInt();
    // Drag upward further than the whole list: it comes round again.
    for (int i = 0; i < 200 && p.offset() > -content; ++i) sim.drag(120, 300, 120, 20, 2000, 20);
    sim.drag(120, 300, 120, 20, 2000, 20);
    EXPECT_GT(p.offset(), -content);
}

TEST(ListScenario, VibrationOnTap) {
    ListPhone p("list-vibrate");
    p.f.set("Vibration_on_tap", "1");
    p.f.set("Vibration_on_tap.length", "30");
    ASSERT_TRUE(p.start());
    p.f.sim().tap(120, p.row_y(2), 10);
    EXPECT_EQ(p.f.out.str().find("vibrate off"), std::string::npos);
    p.f.sim().wait(30);
    EXPECT_NE(p.f.out.str().find("vibrate on 1\nvibrate off 1\n"), std::string::npos)
        << p.f.out.str();
}

}  // namespace
}  // namespace kelvaro
