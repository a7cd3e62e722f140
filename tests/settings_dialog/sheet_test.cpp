// The settings sheet's page rules, without a host: what pages read, keep within range, write back,
// and what they do to the shortcut, the registry and the ringtone rules.
#include <gtest/gtest.h>

#include "config/version.h"
#include "settings_dialog/key_captions.h"
#include "settings_dialog/sheet_rig.h"

namespace kelvaro {
namespace {

using testing::read_file;
using test::SheetRig;
using testing::write_file;

// A 500-high page in a 200-high view gives a range of 0 to 300, a line step of 20 and a page step
// of 200. scroll returns the content's move, which is the negative of the position's change.
// Walking the cases: a page down from 220 clamps at 300 (move -80), a thumb at 1000 clamps to 300
// from 280 (move -20), and a thumb at -5 clamps to 0 from 100 (move 100).
TEST(PageScroller, StepsAreATenthAndAllOfTheVisibleHeightWithinTheRange) {
    PageScroller s;
    s.start(500);
    s.resize(200);  // 300 hidden, 200 visible
    ASSERT_TRUE(s.scroll_bar);
    EXPECT_EQ(s.maximum, 300);
    struct Case {
        ScrollRequest request;
        int32_t thumb, position, moved;
    } cases[] = {
        {ScrollRequest::LineDown, 0, 20, -20},  {ScrollRequest::PageDown, 0, 220, -200},
        {ScrollRequest::PageDown, 0, 300, -80}, {ScrollRequest::LineDown, 0, 300, 0},
        {ScrollRequest::LineUp, 0, 280, 20},    {ScrollRequest::Thumb, 1000, 300, -20},
        {ScrollRequest::Other, 0, 300, 0},      {ScrollRequest::PageUp, 0, 100, 200},
        {ScrollRequest::Thumb, -5, 0, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.scroll(c.request, c.thumb), c.moved) << static_cast<int>(c.request);
        EXPECT_EQ(s.position, c.position);
    }
    // Once the page fits, the bar goes away and the position returns to 0.
    s.resize(600);  // the whole page fits again
    EXPECT_FALSE(s.scroll_bar);
    EXPECT_EQ(s.position, 0);
}

// Reading stops at the first non-digit, text with no leading digits reads as 0, and overflow stops
// at INT32_MAX. With at_least_one set, 0 becomes 1.
TEST(ControlNumber, ReadsSignedDecimalsAndGuardsDivisors) {
    struct Case {
        const char* text;
        bool at_least_one;
        int32_t number;
    } cases[] = {
        {"42", false, 42}, {"-7", false, -7}, {"12abc", false, 12},
        {"abc", false, 0}, {"", false, 0},    {"0", true, 1},
        {"abc", true, 1},  {"0", false, 0},   {"99999999999", false, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control_number(c.text, c.at_least_one), c.number) << c.text;
    EXPECT_EQ(digits_only("1a-2 3"), "123");
}

// On a 240 x 320 area Tap.max_width runs from 1 to 40 and Slide.min_width from 5 to 200. Values
// outside are moved to the nearer end and stored that way on apply. Tap.max_height, at 20, is
// inside its range and stays.
TEST(TolerancePage, RangesFollowTheDrawingAreaAndOutsideValuesAreStoredAtTheNearestEnd) {
    SheetRig rig;
    rig.settings.Tap_max_width = 500;  // from a hand-edited file
    rig.settings.Slide_min_width = 0;
    rig.settings.Tap_max_height = 20;
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Tolerance);
    const Control& tap = *sheet.find_control("Tap.max_width");
    const Control& slide = *sheet.find_control("Slide.min_width");
    EXPECT_EQ(tap.minimum, 1);
    EXPECT_EQ(tap.maximum, 40);
    EXPECT_EQ(slide.minimum, 5);
    EXPECT_EQ(slide.maximum, 200);
    EXPECT_EQ(tap.number, 40);
    EXPECT_EQ(slide.number, 5);
    sheet.apply();
    EXPECT_EQ(rig.settings.Tap_max_width, 40u);
    EXPECT_EQ(rig.settings.Slide_min_width, 5u);
    EXPECT_EQ(rig.settings.Tap_max_height, 20u);
}

// Divisor fields store 1 for 0, while Tap.delay keeps 0. "x7y" stores 7, so set_control keeps only
// the digits before the number is read.
TEST(SpeedPage, ZeroInADivisorStoresOneAndZeroInTheLongTapDelayStoresZero) {
    SheetRig rig;
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Speed);
    for (const char* key : {"Window_change.slide.speed_div", "AbcSelect.scroll.speed_div",
                            "Tap.delay", "MainMenuSelect.scroll.speed_div"})
        sheet.set_control(*sheet.find_control(key), "0");
    sheet.set_control(*sheet.find_control("GroupSelect.scroll.speed_div"), "x7y");
    sheet.apply();
    EXPECT_EQ(rig.settings.Window_change_slide_speed_div, 1);
    EXPECT_EQ(rig.settings.AbcSelect_scroll_speed_div, 1);
    EXPECT_EQ(rig.settings.MainMenuSelect_scroll_speed_div, 1);
    EXPECT_EQ(rig.settings.GroupSelect_scroll_speed_div, 7);
    EXPECT_EQ(rig.settings.Tap_delay, 0);
}

// The text format offers four presets, and the last one is the one checked here. A phone format
// that matches no preset still shows as its text and is written back unchanged.
TEST(FormatPage, APresetIsStoredExactlyAndAnyTemplateShows) {
    SheetRig rig;
    rig.settings.Contact_phone_format = "<%p>";  // not a preset
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Format);
    Control& text = *sheet.find_control("Contact.text.format");
    ASSERT_EQ(text.entries.size(), 4u);
    EXPECT_EQ(text.entries[3].str(), "[%l ][%f ][%m]");
    EXPECT_EQ(sheet.find_control("Contact.phone.format")->value, "<%p>");
    sheet.set_control(text, text.entries[3].view());
    sheet.apply();
    EXPECT_EQ(rig.settings.Contact_text_format.str(), "[%l ][%f ][%m]");
    EXPECT_EQ(rig.settings.Contact_phone_format.str(), "<%p>");
}

// Only Main was shown, so out-of-range values on Tolerance and Speed stay as they are, and no
// ringtones file is created.
TEST(SettingsSheet, APageNeverShownReadsAndWritesNothing) {
    SheetRig rig;
    rig.settings.Tap_max_width = 500;
    rig.settings.Tap_delay = 0;
    rig.settings.Window_change_slide_speed_div = 0;
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    sheet.apply();
    EXPECT_EQ(rig.settings.Tap_max_width, 500u);
    EXPECT_EQ(rig.settings.Window_change_slide_speed_div, 0);
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "ringtones.dat"));
}

// "%v" in the language text is replaced with program_version(). Control 2002 on About holds that
// text.
TEST(AboutPage, ShowsTheVersionThatVersionPrints) {
    SheetRig rig;
    rig.language.Options_About_version = "Version %v";
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::About);
    const Control* version = sheet.page(PageKind::About).control(2002);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text.view(), std::string("Version ") + program_version());
}

// Pinning boxes show the inverse of the stored value, so a stored 0 shows as checked. Start_window
// 9 is not in the list, so nothing is selected (-1) and 9 is kept. 260 stored as a byte is 260 -
// 256 = 4, and choosing entry 4 of Fullscreen_mode changes nothing.
TEST(MainPage, PinningBoxesAreInvertedAndListsTakeTheirIndexes) {
    SheetRig rig;
    rig.settings.One_touch_abc_select = 0;
    rig.settings.One_touch_group_select = 1;
    rig.settings.Start_window = 9;  // out of the list: nothing selected, the value is kept
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    EXPECT_EQ(sheet.find_control("One_touch_abc_select")->number, 1);
    EXPECT_EQ(sheet.find_control("One_touch_group_select")->number, 0);
    EXPECT_EQ(sheet.find_control("Start_window")->number, -1);
    sheet.set_control(*sheet.find_control("One_touch_group_select"), "1");
    sheet.set_control(*sheet.find_control("Vibration_channel"), "260");
    Control& mode = *sheet.find_control("Fullscreen_mode");
    sheet.set_control(mode, "3");
    sheet.set_control(mode, "4");  // no such entry: the choice stays
    EXPECT_EQ(mode.number, 3);
    sheet.apply();
    EXPECT_EQ(rig.settings.One_touch_abc_select, 0);
    EXPECT_EQ(rig.settings.One_touch_group_select, 0);
    EXPECT_EQ(rig.settings.Start_window, 9);
    EXPECT_EQ(rig.settings.Vibration_channel, 4);  // stored as a byte
    EXPECT_EQ(rig.settings.Fullscreen_mode, 3);
}

// Blue_qvga and azure_qvga are offered: each has a skin.cfg and ends in "_qvga", the suffix
// offered at this 240 width. Red_qvga has no skin.cfg, Green_vga and Plain lack the suffix, and
// File_qvga is a file. The list is sorted without regard to case and drops the suffix.
TEST(MainPage, OnlySkinsForTheScreenWidthWithASkinFileAreOfferedWithoutSuffix) {
    SheetRig rig;
    for (const char* folder : {"Blue_qvga", "azure_qvga", "Red_qvga", "Green_vga", "Plain"}) {
        std::filesystem::create_directories(rig.folder / "skins" / folder);
        if (std::string(folder) != "Red_qvga")
            write_file(rig.folder / "skins" / folder / "skin.cfg", "");
    }
    write_file(rig.folder / "skins" / "File_qvga", "not a folder");
    rig.settings.Current_skin = "skins\\BLUE";
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    Control& skins = *sheet.find_control("skin");
    ASSERT_EQ(skins.entries.size(), 2u);
    EXPECT_EQ(skins.entries[0].str(), "azure");
    EXPECT_EQ(skins.entries[1].str(), "Blue");
    // The stored "skins\BLUE" matches Blue without regard to case after the backslash.
    EXPECT_EQ(sheet.control_text(skins), "Blue");
    sheet.apply();  // the same skin in other letters stays as it was written
    EXPECT_EQ(rig.settings.Current_skin.str(), "skins\\BLUE");
    sheet.set_control(skins, "azure");
    sheet.apply();
    EXPECT_EQ(rig.settings.Current_skin.str(), "skins\\azure");

    // A skin name without a backslash matches no entry.
    rig.settings.Current_skin = "Blue";  // no backslash: nothing selected
    SettingsSheet again(rig.context);
    again.show_page(PageKind::Main);
    EXPECT_EQ(again.find_control("skin")->number, -1);
}

// With no shortcut the box starts unchecked. Checking it writes the length-prefixed command, 28
// characters here.
TEST(MainPage, AutorunShortcutIsWrittenOnceKeptWhenPresentAndDeletedWhenUnchecked) {
    SheetRig rig;
    const auto shortcut = rig.folder / "startup" / "Kelvaro.lnk";
    {
        SettingsSheet sheet(rig.context);
        sheet.show_page(PageKind::Main);
        EXPECT_EQ(sheet.find_control("autorun")->number, 0);
        sheet.set_control(*sheet.find_control("autorun"), "1");
        sheet.apply();
        EXPECT_EQ(read_file(shortcut), "28#\"/opt/phone/kelvaro\" /silent");
    }
    // A shortcut that already exists makes the box start checked, and applying leaves its contents
    // alone.
    write_file(shortcut, "an older shortcut");
    {
        SettingsSheet sheet(rig.context);
        sheet.show_page(PageKind::Main);
        EXPECT_EQ(sheet.find_control("autorun")->number, 1);
        sheet.apply();
        EXPECT_EQ(read_file(shortcut), "an older shortcut");
        sheet.set_control(*sheet.find_control("autorun"), "0");
        sheet.apply();
        EXPECT_FALSE(std::filesystem::exists(shortcut));
    }
}

// The box starts checked only when the registry names this program. Checking it writes this
// program's quoted path. Unchecking gives ":contacts" back only when the value was this program's,
// and another program's entry is left alone.
TEST(MainPage, DefaultManagerRegistrationIsTakenGivenBackOrLeftAlone) {
    const std::string name = std::string(kManagerKey) + "|" + std::string(kManagerValue);
    const std::string mine = "\"/opt/phone/kelvaro\"";
    struct Case {
        const char* before;
        const char* box;
        const char* after;
    } cases[] = {
        {":contacts", "1", "\"/opt/phone/kelvaro\""},
        {"\"/opt/phone/kelvaro\"", "0", ":contacts"},
        {"\"/opt/other/manager\"", "0", "\"/opt/other/manager\""},  // another program's
    };
    for (const Case& c : cases) {
        SheetRig rig;
        rig.registry.keys.push_back(std::string(kManagerKey));
        rig.registry.values[name] = c.before;
        SettingsSheet sheet(rig.context);
        sheet.show_page(PageKind::Main);
        EXPECT_EQ(sheet.find_control("default_manager")->number, c.before == mine);
        sheet.set_control(*sheet.find_control("default_manager"), c.box);
        sheet.apply();
        EXPECT_EQ(rig.registry.values[name], c.after) << c.before;
    }
    // The manager key was never added, so key_exists reports 0 and no write happens.
    SheetRig missing;  // the key is opened, never created
    SettingsSheet sheet(missing.context);
    sheet.show_page(PageKind::Main);
    sheet.set_control(*sheet.find_control("default_manager"), "1");
    sheet.apply();
    EXPECT_EQ(missing.registry.writes, 0);
}

// Keys are refused while not capturing, and 0x86 and 0x5B are refused during capture, which keeps
// waiting. An accepted key is stored in the settings at once and ends capture.
TEST(ButtonsPage, CaptureStoresTheNextKeyButNeverTheReservedOnes) {
    SheetRig rig;
    rig.settings.ContactList_key_close = 27;
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Buttons);
    EXPECT_FALSE(sheet.capture_key(115));  // not capturing
    sheet.select_key_row(1);               // ContactList.key.close
    sheet.start_capture();
    EXPECT_FALSE(sheet.capture_key(0x86));
    EXPECT_FALSE(sheet.capture_key(0x5B));
    EXPECT_TRUE(sheet.capturing());
    EXPECT_EQ(rig.settings.ContactList_key_close, 27);
    EXPECT_TRUE(sheet.capture_key(115));
    EXPECT_FALSE(sheet.capturing());
    EXPECT_EQ(rig.settings.ContactList_key_close, 115);
    EXPECT_EQ(sheet.binding(1), 115);

    // end_capture stores nothing. undefine_key stores 0 and ends capture too.
    sheet.start_capture();
    sheet.end_capture();  // deactivation: nothing stored
    EXPECT_EQ(rig.settings.ContactList_key_close, 115);
    sheet.start_capture();
    sheet.undefine_key();
    EXPECT_EQ(rig.settings.ContactList_key_close, 0);
    EXPECT_FALSE(sheet.capturing());
}

// Row indexes are fixed by the kKeyRows table, which both the sheet and hosts index by row.
TEST(ButtonsPage, RowsFollowTheTableOrder) {
    EXPECT_STREQ(kKeyRows[3].key, "ContactList.key.call_phone");
    EXPECT_STREQ(kKeyRows[23].key, "Windows.key.back");
    EXPECT_STREQ(kKeyRows[31].key, "ContactList.key.favourites");
}

// Known codes show their name with the code in parentheses, and unknown or negative codes show
// only the number.
TEST(ButtonsPage, BindingsShowTheKeysNameWithItsCode) {
    const std::pair<int32_t, const char*> cases[] = {
        {27, "Escape (27)"}, {114, "Talk (114)"},  {117, "Volume up (117)"}, {0, "None (0)"},
        {13, "Enter (13)"},  {53, "5 (53)"},       {65, "A (65)"},          {200, "200"},
        {-1, "-1"},
    };
    for (auto [code, caption] : cases) EXPECT_EQ(key_caption(code), caption);
}

// Syncing drops "Unused", which has no path and no contact, and keeps "Kept" for its path. "WORK"
// matches the contact's "work" and keeps its own spelling. Family and the empty category come from
// the contacts and are appended. Any unsaved edit is reset to the stored path.
TEST(RingtonesPage, OpeningSynchronisesTheRulesWithTheContactsCategories) {
    SheetRig rig;
    rig.add_rule("Unused", "");
    rig.add_rule("Kept", "/sounds/kept.wav");
    rig.add_rule("WORK", "/sounds/work.wav");
    rig.rules[2].edited = "/sounds/unsaved.wav";
    rig.add_contact(1, {"work", "Family"});
    rig.add_contact(2, {"Family", ""});
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Ringtones);
    EXPECT_EQ(rig.categories(), (std::vector<std::string>{"Kept", "WORK", "Family", ""}));
    EXPECT_EQ(rig.rules[1].edited.str(), "/sounds/work.wav");  // unsaved edit dropped
}

TEST(RingtonesPage, CommandsRemoveAfterAskingAndMoveWithinTheList) {
    SheetRig rig;
    rig.add_rule("A", "/a.wav");
    rig.add_rule("B", "/b.wav");
    rig.add_rule("C", "");
    rig.add_contact(1, {"C"});
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Ringtones);
    // The first removal hears No and keeps "/b.wav". The second hears Yes and clears it.
    rig.answers = {0, 1};
    sheet.select_rule(1);
    sheet.remove_ringtone();
    EXPECT_EQ(rig.rules[1].edited.str(), "/b.wav");
    sheet.remove_ringtone();
    EXPECT_EQ(rig.rules[1].edited.str(), "");
    EXPECT_EQ(rig.questions, 2);

    // Moves past either end leave the order unchanged.
    sheet.select_rule(0);
    sheet.move_rule(-1);  // up on the first
    sheet.select_rule(2);
    sheet.move_rule(1);  // down on the last
    EXPECT_EQ(rig.categories(), (std::vector<std::string>{"A", "B", "C"}));
    sheet.move_rule(-1);
    EXPECT_EQ(rig.categories(), (std::vector<std::string>{"A", "C", "B"}));
    // -1 selects nothing, so the commands act on the first rule. With `chosen` empty, the change
    // is cancelled.
    sheet.select_rule(-1);    // no selection: the first rule
    sheet.change_ringtone();  // cancelled
    EXPECT_EQ(rig.rules[0].edited.str(), "/a.wav");
    rig.chosen = "/new.wav";
    sheet.change_ringtone();
    EXPECT_EQ(rig.rules[0].edited.str(), "/new.wav");
}

// The rule with an empty category writes no line. Only Work's path changed, so only its contact 7
// is written. Family's contact is not rewritten.
TEST(RingtonesPage, ConfirmingWritesOneLinePerRuleAndUpdatesTheContacts) {
    SheetRig rig;
    rig.add_rule("Work", "");
    rig.add_rule("", "");
    rig.add_rule("Family", "/family.wav");
    rig.add_contact(7, {"Work"});
    rig.add_contact(8, {""});
    rig.add_contact(9, {"Family"});
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Ringtones);
    sheet.select_rule(0);
    rig.chosen = "/work.mp3";
    sheet.change_ringtone();
    sheet.apply();
    EXPECT_EQ(read_file(rig.folder / "ringtones.dat"), "Work=/work.mp3\nFamily=/family.wav\n");
    EXPECT_EQ(rig.ringtones_written,
              (std::vector<std::pair<uint32_t, std::string>>{{7, "/work.mp3"}}));
}

// The program folder does not exist, so the file cannot be written. The failure is logged, yet the
// contacts and the stored paths are still updated.
TEST(RingtonesPage, RulesAreAppliedEvenWhenTheFileCannotBeWritten) {
    SheetRig rig;
    rig.context.program_folder = (rig.folder / "missing" / "").string();
    rig.add_rule("Work", "");
    rig.add_contact(7, {"Work"});
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Ringtones);
    rig.chosen = "/work.mp3";
    sheet.change_ringtone();
    sheet.apply();
    EXPECT_EQ(rig.ringtones_written.size(), 1u);
    EXPECT_EQ(rig.rules[0].stored.str(), "/work.mp3");
    EXPECT_NE(read_file(rig.folder / "kv_log.txt").find("Can't write ringtones file"),
              std::string::npos);
}

}  // namespace
}  // namespace kelvaro
