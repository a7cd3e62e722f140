// The settings sheet on the simulated phone: what closing it does to the program and its files,
// through the scripted sheet that the simulator's "settings" command drives.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/sim_fixture.h"
#include "support/scratch.h"
#include "platform/registry.h"
#include "settings_dialog/sheet.h"

namespace kelvaro {
namespace {

using testing::SimFixture;

// Each test gets a simulator fixture named after the running test.
struct SheetScenario : ::testing::Test {
    SimFixture fixture{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string file(const char* name) const {
        return testing::read_file(fixture.root / "program" / name);
    }
    // The value of a key in Kelvaro.cfg ("" when the key is missing).
    std::string stored(const std::string& key) const {
        const std::string text = file("Kelvaro.cfg");
        const size_t at = text.find("\n" + key + "=");
        if (at == std::string::npos) return {};
        const size_t from = at + key.size() + 2;
        const size_t end = text.find_first_of(" #\n", from);
        return text.substr(from, end - from);
    }
    bool start() { return fixture.sim().start(); }
    Settings& settings() { return fixture.sim().app().settings; }
    // Returns the simulator's error text, or "" when every assignment was taken.
    std::string settings_sheet(std::vector<std::string> assignments, const char* close) {
        return fixture.sim().settings(std::move(assignments), close);
    }
};

TEST_F(SheetScenario, CancelKeepsTheOldValueAndStillWritesTheFile) {
    fixture.set("Joint_search", "0");
    fixture.set("Tap.max_width", "w/16");
    ASSERT_TRUE(start());
    // Cancel drops the new value, but the file is still rewritten.
    EXPECT_EQ(settings_sheet({"Joint_search=1"}, "cancel"), "");
    EXPECT_EQ(settings().Joint_search, 0);
    EXPECT_EQ(stored("Joint_search"), "0");
    // Only Joint_search was edited, so the unedited Tap.max_width keeps its expression in the file
    // rather than a computed number.
    EXPECT_EQ(stored("Tap.max_width"), "w/16");  // unchanged: the expression stays
    // The simulator echoes each settings command with its closing button.
    EXPECT_NE(fixture.out.str().find("settings Joint_search=1 -> cancel\n"), std::string::npos);

    EXPECT_EQ(settings_sheet({"Joint_search=1"}, "ok"), "");
    EXPECT_EQ(settings().Joint_search, 1);
    EXPECT_EQ(stored("Joint_search"), "1");
}

// stored() would stop at the first "#", so the written value is read back through a fresh
// ParamTable instead.
TEST_F(SheetScenario, ATemplateWithHashSignsReadsBackAsTheSheetWroteIt) {
    ASSERT_TRUE(start());
    settings_sheet({"Contact.phone.mask=*#31#???|+7 ??? ???"}, "ok");
    Settings again;
    ParamTable table;
    build_settings_table(table, again, fixture.sim().app().area);
    table.read((fixture.root / "program" / "Kelvaro.cfg").string());
    EXPECT_STREQ(again.Contact_phone_mask.c_str(), "*#31#???|+7 ??? ???");
}

// Default copies Kelvaro_default.cfg over Kelvaro.cfg, but the running program keeps its values in
// memory.
TEST_F(SheetScenario, DefaultCopiesTheDefaultFileWhileTheProgramKeepsItsValues) {
    fixture.set("Joint_search", "0");
    fixture.set("Recall.delay", "9");
    ASSERT_TRUE(start());
    ASSERT_NE(file("Kelvaro.cfg"), file("Kelvaro_default.cfg"));
    EXPECT_EQ(settings_sheet({"Joint_search=1"}, "default"), "");
    EXPECT_EQ(file("Kelvaro.cfg"), file("Kelvaro_default.cfg"));
    EXPECT_EQ(settings().Joint_search, 0);
    EXPECT_EQ(settings().Recall_delay, 9);

    // With the default file gone the copy fails, and Kelvaro.cfg is left byte for byte as it was.
    fixture.remove("Kelvaro_default.cfg");  // a failed copy leaves the file as it was
    fixture.set("Recall.delay", "3");
    const std::string before = file("Kelvaro.cfg");
    settings_sheet({}, "default");
    EXPECT_EQ(file("Kelvaro.cfg"), before);
}

// With cycling on, the spacings in memory are 0 after start, while the file keeps the configured
// 30 and 40.
TEST_F(SheetScenario, CycleScrollKeepsTheConfiguredSpacingsInTheFile) {
    fixture.set("Cycle_scroll", "1");
    fixture.set("ContactList.top_space", "30");
    fixture.set("ContactList.bottom_space", "40");
    ASSERT_TRUE(start());
    EXPECT_EQ(settings().ContactList_top_space, 0u);
    settings_sheet({}, "ok");
    EXPECT_EQ(stored("ContactList.top_space"), "30");
    EXPECT_EQ(stored("ContactList.bottom_space"), "40");
    EXPECT_EQ(settings().ContactList_top_space, 0u);
    // Turning cycling off gives the list its spacing back at once.
    settings_sheet({"Cycle_scroll=0"}, "ok");
    EXPECT_EQ(settings().ContactList_top_space, 30u);
    EXPECT_EQ(settings().ContactList_bottom_space, 40u);
}

// The echo shows each value as its control holds it. Tap.max_width 100 is clamped to 40, "1a2"
// keeps its digits "12", and a checkbox value of 5 shows as 1. Start_window 2 shows as its entry
// text. The reserved 0x86 is refused, so minimize keeps its binding of 27, and "undefine" shows 0.
TEST_F(SheetScenario, ValuesAreShownAsTheControlsWouldShowThem) {
    ASSERT_TRUE(start());  // 240 x 320
    settings_sheet({"Tap.max_width=100", "Recall.delay=1a2", "Cycle_scroll=5", "Start_window=2",
                    "Contact.text.format=[%l ][%f ][%m]", "key.ContactList.key.close=115",
                    "key.ContactList.key.minimize=0x86", "key.ContactList.key.history=undefine"},
                   "ok");
    EXPECT_NE(
        fixture.out.str().find(
            "settings Tap.max_width=40 Recall.delay=12 Cycle_scroll=1 Start_window=Categories "
            "Contact.text.format=[%l ][%f ][%m] key.ContactList.key.close=115 "
            "key.ContactList.key.minimize=27 key.ContactList.key.history=0 -> ok\n"),
        std::string::npos)
        << fixture.out.str();
    EXPECT_EQ(settings().Tap_max_width, 40u);
    EXPECT_EQ(settings().Recall_delay, 12);
    EXPECT_EQ(settings().Start_window, 2);
    EXPECT_EQ(settings().Contact_text_format.str(), "[%l ][%f ][%m]");
    EXPECT_EQ(stored("ContactList.key.close"), "115");
}

// A captured key is stored at once, both in memory and in the file, so a later Cancel keeps it.
TEST_F(SheetScenario, ACapturedKeyStaysWhenTheSheetIsCancelled) {
    ASSERT_TRUE(start());
    settings_sheet({"key.ContactList.key.close=115"}, "cancel");
    EXPECT_EQ(settings().ContactList_key_close, 115);
    EXPECT_EQ(stored("ContactList.key.close"), "115");
}

// "home" matches the Home rule whatever the case of its letters. With Yes queued, the removal
// clears Home's path, and Work then moves below Home.
TEST_F(SheetScenario, RingtoneRulesAreChosenRemovedAfterAQuestionAndMoved) {
    fixture.write("ringtones.dat", "Work=/a.wav\nHome=/b.wav\n");
    ASSERT_TRUE(start());
    // The answer is queued before the sheet asks its question.
    fixture.sim().answer(platform::kResultYes);
    settings_sheet({"ringtone.home=remove", "ringtone.Work=/sounds/c.mp3", "ringtone.Work=down"},
                   "ok");
    EXPECT_EQ(file("ringtones.dat"), "Home=\nWork=/sounds/c.mp3\n");
    const std::string out = fixture.out.str();
    EXPECT_NE(out.find("message-box "), std::string::npos);
    EXPECT_NE(out.find("-> /sounds/c.mp3\n"), std::string::npos) << out;
    EXPECT_NE(
        out.find("settings ringtone.home= ringtone.Work=/sounds/c.mp3 ringtone.Work=down -> ok"),
        std::string::npos)
        << out;
}

// Every unknown name fails the command, and the message names what was looked for.
TEST_F(SheetScenario, ScriptErrorsNameTheControl) {
    ASSERT_TRUE(start());
    EXPECT_EQ(settings_sheet({"No_such=1"}, "ok"), "settings: no control edits No_such");
    EXPECT_EQ(settings_sheet({"key.Nothing=13"}, "ok"), "settings: no key binding Nothing");
    EXPECT_EQ(settings_sheet({"ringtone.Nobody=/a.wav"}, "ok"),
              "settings: no ringtone category Nobody");
}

// The shortcut holds the command's length, then "#", then the command. For "/opt/phone/kelvaro"
// the command "\"/opt/phone/kelvaro\" /silent" is 28 characters, which gives "28#...".
TEST_F(SheetScenario, AutorunAndTheDefaultManagerOnTheEmulatedPhone) {
    ASSERT_TRUE(start());
    const auto shortcut = fixture.root / "device" / "startup" / "Kelvaro.lnk";
    settings_sheet({"autorun=1", "default_manager=1"}, "ok");
    const std::string program = fixture.sim().app().main.program_path;
    const std::string command = "\"" + program + "\" /silent";
    EXPECT_EQ(testing::read_file(shortcut), std::to_string(command.size()) + "#" + command);
    std::string manager;
    fixture.sim().app().platform.registry->read_string(platform::RegistryRoot::LocalMachine,
                                                       kManagerKey, kManagerValue, manager);
    EXPECT_EQ(manager, "\"" + program + "\"");

    // Unchecking both deletes the shortcut and writes kPhoneContactsProgram back as the manager.
    settings_sheet({"autorun=0", "default_manager=0"}, "ok");
    EXPECT_FALSE(std::filesystem::exists(shortcut));
    fixture.sim().app().platform.registry->read_string(platform::RegistryRoot::LocalMachine,
                                                       kManagerKey, kManagerValue, manager);
    EXPECT_EQ(manager, kPhoneContactsProgram);
}

}  // namespace
}  // namespace kelvaro
