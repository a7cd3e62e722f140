#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "sample_contacts.h"
#include "sim_fixture.h"
#include "support/dump.h"
#include "support/seeded_device.h"

namespace kelvaro {
namespace {

using testing::parse_dump;
using testing::SimFixture;

// Keys of the default settings this file presses, and a few more it binds.
constexpr uint32_t kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr uint32_t kTalk = 0x72, kEnd = 0x73, kLetters = 0x75, kGroups = 0x76;
constexpr uint32_t kMenuKey = 0x78, kSkinKey = 0x79, kCloseKey = 0x7A;

// A portrait phone with 120 sample contacts on the default skin (list rows 46 pixels high) and
// the default key bindings, plus the main menu, skin update and hard close on keys of their own.
struct KeyPhone {
    explicit KeyPhone(const std::string& name) : f(name) {
        f.options.screen_width = 240;
        f.options.screen_height = 320;
        EXPECT_TRUE(
            testing::seed_device(f.options.device_dir, device::sample_contacts(120, 3, false)));
        for (auto [key, value] : {std::pair{"Timer.resolution", "20"},
                                  {"Tap.delay", "500"},
                                  {"Show_last_used_contact", "0"},
                                  {"Close_after_operation", "0"},
                                  {"Joint_search", "1"},
                                  {"ContactList.key.main_menu", "120"},
                                  {"ContactList.key.update_skin", "121"},
                                  {"ContactList.key.hard_close", "122"}})
            f.set(key, value);
    }
    bool start() { return f.sim().start(); }
    Simulator& sim() { return f.sim(); }
    QJsonObject dump() { return parse_dump(f.sim().dump()); }
    int screen() { return dump()["screen"].toInt(); }
    QJsonObject selector() { return dump()["selector"].toObject(); }
    QString current() { return dump()["current"].toObject()["list_text"].toString(); }
    QString search() { return dump()["search"].toObject()["text"].toString(); }
    bool visible() { return dump()["window"].toObject()["visible"].toBool(); }
    bool timer_runs(int id) {
        for (const QJsonValue& t : dump()["timers"].toArray())
            if (t.toInt() == id) return true;
        return false;
    }
    // Opens the current contact's information by key and lets the slide end.
    void open_info() {
        sim().key(kEnter);
        sim().wait(1000);
    }

    SimFixture f;
};

// The band of a 320-pixel screen the list's rows show in: below the default skin's top bar
// (ContactList.top_space h/8) and above its bottom bar (bottom_space h*3/20).
constexpr int kViewTop = 40, kViewBottom = 272;

// The selected row of the last drawn list: its top on the screen, and whether it lies fully
// inside the band. -1000 when none is selected.
struct Selected {
    int top = -1000;
    bool whole = false;
    QString text;
};
Selected selected_row(const QJsonObject& d) {
    const int offset = d["scroll"].toObject()["offset"].toInt();
    for (const QJsonValue& v : d["rows"].toArray()) {
        const QJsonObject row = v.toObject();
        if (!row["selected"].toBool()) continue;
        const int top = row["top"].toInt() + offset, bottom = row["bottom"].toInt() + offset;
        return {top, top >= kViewTop && bottom < kViewBottom, row["list_text"].toString()};
    }
    return {};
}

TEST(KeysScenario, UpDownStepTheListAndScrollWithAnAccumulatingTarget) {
    KeyPhone p("keys-list-steps");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.sim();
    // Nothing selected (a flick drops the selection): the middle fully visible row is taken.
    sim.drag(120, 250, 120, 150, 100, 5);
    sim.wait(3000);
    ASSERT_TRUE(p.dump()["current"].isNull());
    std::vector<QString> whole;
    QJsonObject d = p.dump();
    const int offset = d["scroll"].toObject()["offset"].toInt();
    for (const QJsonValue& v : d["rows"].toArray()) {
        const QJsonObject row = v.toObject();
        if (row["top"].toInt() + offset >= kViewTop && row["bottom"].toInt() + offset < kViewBottom)
            whole.push_back(row["list_text"].toString());
    }
    ASSERT_GE(whole.size(), 3u);
    sim.key(kDown);
    EXPECT_EQ(p.current(), whole[whole.size() / 2]);

    // Down until the next row needs the view to move; that press starts the animated scroll.
    Selected before = selected_row(p.dump());
    for (int i = 0; i < 10 && !p.timer_runs(120); ++i) {
        before = selected_row(p.dump());
        ASSERT_TRUE(before.whole);
        sim.key(kDown);
    }
    ASSERT_TRUE(p.timer_runs(120));
    // Two quick presses more add their rows to the same animation; it ends with the third new
    // row where the last fully visible one was.
    sim.wait(20);
    sim.key(kDown);
    sim.key(kDown);
    sim.wait(2000);
    EXPECT_FALSE(p.timer_runs(120));
    const Selected after = selected_row(p.dump());
    EXPECT_TRUE(after.whole);
    EXPECT_EQ(after.top, before.top) << after.text.toStdString();

    // Up from a visible row only moves the selection.
    const int scrolled = p.dump()["scroll"].toObject()["offset"].toInt();
    sim.key(kUp);
    EXPECT_FALSE(p.timer_runs(120));
    EXPECT_EQ(p.dump()["scroll"].toObject()["offset"].toInt(), scrolled);
    const Selected up = selected_row(p.dump());
    EXPECT_TRUE(up.whole);
    EXPECT_LT(up.top, after.top);
}

TEST(KeysScenario, LetterGridArrowsStayInsideTheGridAndTheSelectKeyGoesToTheLetter) {
    KeyPhone p("keys-letters");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.sim();
    sim.key(kLetters);
    ASSERT_EQ(p.screen(), 1);
    const QJsonArray cells = p.selector()["items"].toArray();
    ASSERT_GE(cells.size(), 6);
    int columns = 0;
    for (const QJsonValue& cell : cells)
        columns += cell.toObject()["rect"].toArray()[1] == cells[0].toObject()["rect"].toArray()[1];
    ASSERT_GE(columns, 2);
    ASSERT_LT(columns, cells.size());
    EXPECT_FALSE(p.selector()["tracking"].toBool());

    const int last = static_cast<int>(cells.size()) - 1;
    for (int i = 0; i < cells.size(); ++i) sim.key(kRight);
    EXPECT_EQ(p.selector()["selected"].toInt(), last);
    EXPECT_TRUE(p.selector()["tracking"].toBool());
    for (int i = 0; i < cells.size(); ++i) sim.key(kLeft);
    EXPECT_EQ(p.selector()["selected"].toInt(), 0);
    struct Step {
        uint32_t key;
        int selected;
    };
    for (Step step : {Step{kRight, 1}, Step{kDown, 1 + columns}, Step{kLeft, columns}, Step{kUp, 0},
                      Step{kUp, 0}, Step{kDown, columns}, Step{kDown, std::min(2 * columns, last)},
                      Step{kUp, columns}}) {
        sim.key(step.key);
        EXPECT_EQ(p.selector()["selected"].toInt(), step.selected) << step.key;
    }

    // The select key scrolls the list to the letter's head.
    const QString letter = cells[columns].toObject()["text"].toString();
    sim.key(kEnter);
    EXPECT_EQ(p.screen(), 0);
    sim.wait(3000);
    QJsonObject d = p.dump();
    const int offset = d["scroll"].toObject()["offset"].toInt();
    EXPECT_LT(offset, 0);
    const int first_top = testing::first_row_top(d, letter);
    EXPECT_EQ(first_top, 40 + 22) << letter.toStdString();
}

TEST(KeysScenario, GroupListAndMenusStepByKeyAndRunTheSelectedRow) {
    KeyPhone p("keys-selectors");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.sim();
    sim.key(kGroups);
    ASSERT_EQ(p.screen(), 3);
    EXPECT_TRUE(p.selector()["tracking"].toBool());
    EXPECT_EQ(p.selector()["selected"].toInt(), 0);
    sim.key(kDown);
    EXPECT_EQ(p.selector()["items"].toArray()[1].toObject()["code"].toInt(), 4);
    EXPECT_EQ(p.selector()["selected"].toInt(), 1);
    sim.key(kEnter);
    EXPECT_EQ(p.screen(), 0);
    EXPECT_EQ(p.dump()["group"].toObject()["kind"].toInt(), 3);  // favourites

    // The main menu opens with nothing selected: down takes its first row, Enter runs the third
    // (minimize).
    sim.key(kMenuKey);
    ASSERT_EQ(p.screen(), 5);
    EXPECT_EQ(p.selector()["selected"].toInt(), -1);
    sim.key(kEnter);
    EXPECT_EQ(p.screen(), 5);  // nothing to run yet
    for (int i = 0; i < 3; ++i) sim.key(kDown);
    EXPECT_EQ(p.selector()["selected"].toInt(), 2);
    sim.key(kEnter);
    EXPECT_EQ(p.screen(), 0);
    EXPECT_FALSE(p.visible());
}

TEST(KeysScenario, BackKeyLeavesSelectorsAndMenusAndOnTheListFallsThroughToClose) {
    KeyPhone p("keys-back");
    p.f.set("ContactList.key.close", "27");
    p.f.set("ContactList.key.minimize", "0");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.sim();
    for (uint32_t opener : {kLetters, kGroups, kMenuKey}) {
        sim.key(opener);
        EXPECT_NE(p.screen(), 0) << opener;
        sim.key(kEscape);
        EXPECT_EQ(p.screen(), 0) << opener;
    }
    p.open_info();
    ASSERT_EQ(p.screen(), 2);
    sim.key(kEnter);  // the info menu
    ASSERT_EQ(p.screen(), 4);
    sim.key(kEscape);
    EXPECT_EQ(p.screen(), 2);
    sim.key(kEscape);  // leaves the card with a slide
    EXPECT_EQ(p.screen(), 255);
    sim.wait(1000);
    ASSERT_EQ(p.screen(), 0);
    EXPECT_TRUE(p.sim().running());
    sim.key(kEscape);
    EXPECT_EQ(p.sim().exit_code(), 0);
}

TEST(KeysScenario, DigitsSearchOnTheListEvenWithTheKeypadHiddenAndDoNothingOnTheCard) {
    KeyPhone p("keys-digits");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.sim();
    ASSERT_FALSE(p.dump()["search"].toObject()["keypad"].toBool());
    sim.key('2');
    sim.key('6');
    EXPECT_EQ(p.search(), "26");
    EXPECT_EQ(p.dump()["group"].toObject()["kind"].toInt(), 10);
    sim.key(kLeft);  // the clear key, pressed briefly, deletes one character
    EXPECT_EQ(p.search(), "2");

    sim.key(kDown);
    ASSERT_FALSE(p.current().isEmpty());
    p.open_info();
    ASSERT_EQ(p.screen(), 2);
    const std::string card = p.sim().dump();
    sim.key('7');
    EXPECT_EQ(p.sim().dump(), card);
}

TEST(KeysScenario, HeldKeysDropTheSearchOrPutAPlusBeforeTheNextDigit) {
    KeyPhone p("keys-long-press");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.sim();
    sim.key('3');
    sim.key('4');
    sim.key_down(kLeft);
    sim.wait(600);
    EXPECT_EQ(p.dump()["group"].toObject()["kind"].toInt(), 0);
    sim.key_up(kLeft);
    EXPECT_EQ(p.search(), "");

    sim.key_down(0x61);
    sim.wait(600);
    EXPECT_EQ(p.search(), "+");
    sim.key_up(0x61);
    sim.key('7');
    EXPECT_EQ(p.search(), "+7");
    // A short press of the "+" key types nothing.
    sim.key(0x61);
    EXPECT_EQ(p.search(), "+7");
}

TEST(KeysScenario, TalkCallsTheSelectedPhoneOrDialsTheTypedNumber) {
    for (const char* close : {"0", "1"}) {
        KeyPhone p(std::string("keys-talk-") + close);
        p.f.set("Close_after_operation", close);
        ASSERT_TRUE(p.start());
        Simulator& sim = p.sim();
        sim.key('5');
        sim.key('5');
        sim.key('1');
        ASSERT_TRUE(p.dump()["current"].isNull());
        sim.key(kTalk);
        EXPECT_NE(p.f.out.str().find("dial 551\n"), std::string::npos) << p.f.out.str();
        EXPECT_EQ(p.sim().running(), close[0] == '0');
    }
    // With a row selected the contact's phone is called.
    KeyPhone p("keys-talk-contact");
    ASSERT_TRUE(p.start());
    const QJsonObject current = p.dump()["current"].toObject();
    ASSERT_FALSE(current["phone"].toString().isEmpty());
    p.sim().key(kTalk);
    EXPECT_NE(p.f.out.str().find("dial "), std::string::npos);
    EXPECT_EQ(p.f.out.str().find("dial 551"), std::string::npos);
}

TEST(KeysScenario, HardKeysHideOrCloseFromEveryScreenEvenMidSlide) {
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;  // how to get there
        int screen;
    };
    for (const Case& c :
         {Case{"list", {}, 0}, Case{"letters", {kLetters}, 1}, Case{"groups", {kGroups}, 3},
          Case{"menu", {kMenuKey}, 5}, Case{"sliding", {kEnter}, 255}}) {
        KeyPhone p(std::string("keys-hard-") + c.name);
        ASSERT_TRUE(p.start());
        Simulator& sim = p.sim();
        for (uint32_t key : c.keys) sim.key(key);
        ASSERT_EQ(p.screen(), c.screen) << c.name;
        sim.key(kEnd);  // hard minimize by default
        sim.wait(1000);
        EXPECT_FALSE(p.visible()) << c.name;
        // The start window waits for the next time the program is shown.
        EXPECT_EQ(p.screen(), 0) << c.name;
        sim.activate();
        sim.key(kCloseKey);
        EXPECT_EQ(p.sim().exit_code(), 0) << c.name;
    }
}

TEST(KeysScenario, UpdateSkinKeyReloadsTheSkinOnEveryScreen) {
    KeyPhone p("keys-skin");
    ASSERT_TRUE(p.start());
    Simulator& sim = p.sim();
    const std::filesystem::path cfg = p.f.root / "program" / "skins" / "Default_qvga" / "skin.cfg";
    std::stringstream text;
    text << std::ifstream(cfg).rdbuf();
    std::string skin = text.str();
    const size_t at = skin.find("\nContact.height=46");
    ASSERT_NE(at, std::string::npos);
    skin.replace(at, 18, "\nContact.height=60");
    const int content = p.dump()["scroll"].toObject()["content"].toInt();
    std::ofstream(cfg, std::ios::trunc) << skin;
    sim.key(kSkinKey);
    // The list's rows take the new height at once, in the layout as in the drawing.
    EXPECT_GT(p.dump()["scroll"].toObject()["content"].toInt(), content + 120 * 13);
    const QJsonArray rows = p.dump()["rows"].toArray();
    ASSERT_GE(rows.size(), 3);
    for (const QJsonValue& row : rows)
        EXPECT_EQ(row.toObject()["bottom"].toInt() - row.toObject()["top"].toInt(), 59);

    // Without a skin every press says so in a box and keeps the screen.
    std::filesystem::remove(cfg);
    struct Case {
        uint32_t opener;
        int screen;
    };
    int boxes = 0;
    for (Case c :
         {Case{0, 0}, Case{kLetters, 1}, Case{kGroups, 3}, Case{kMenuKey, 5}, Case{kEnter, 2}}) {
        if (c.opener) sim.key(c.opener);
        sim.wait(1000);
        ASSERT_EQ(p.screen(), c.screen);
        sim.key(kSkinKey);
        EXPECT_EQ(p.screen(), c.screen);
        ++boxes;
        size_t count = 0;
        for (size_t pos = 0;
             (pos = p.f.out.str().find("message-box Error:", pos)) != std::string::npos; ++pos)
            ++count;
        EXPECT_EQ(count, static_cast<size_t>(boxes)) << c.screen;
        if (c.screen != 0 && c.screen != 2) sim.key(kEscape);
    }
}

}  // namespace
}  // namespace kelvaro
