/*
 * Tests skin_folder and select_and_load_skin. It covers choosing the folder variant that fits the
 * screen, refusing a skin that has no folder for the screen while keeping the loaded one, which
 * missing keys are logged, and what a reload keeps. A RecordingShell stands in for the platform so
 * the error boxes can be read back, and a SkinRig supplies the scratch folder, the log and the
 * drawing area.
 */
#include "skin/skin_select.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "render/bitmap_font.h"
#include "skin/skin_table.h"
#include "skin_rig.h"

namespace kelvaro {
namespace {

TEST(SkinSelect, VariantFolderFollowsThePortraitWidth) {
    struct Case {
        int32_t W, H;
        const char* folder;
    };
    // A portrait width of 240, 320 or 480 adds _qvga, _x320 or _vga to the skin name, whose
    // backslash becomes a slash. Other widths and landscape screens use the bare folder.
    for (const Case& c :
         {Case{240, 320, "/p/skins/Blue_qvga/"}, Case{320, 480, "/p/skins/Blue_x320/"},
          Case{480, 640, "/p/skins/Blue_vga/"}, Case{240, 240, "/p/skins/Blue_qvga/"},
          Case{272, 480, "/p/skins/Blue/"}, Case{320, 240, "/p/skins/Blue/"},
          Case{640, 480, "/p/skins/Blue/"}})
        EXPECT_EQ(skin_folder("/p", "skins\\Blue", c.W, c.H), c.folder) << c.W << "x" << c.H;
}

TEST(SkinSelect, AMissingSkinIsReportedAndTheCurrentOneKept) {
    testing::SkinRig rig(320, 240, 320, 240);
    // Only the _qvga variant exists, so a landscape screen finds no folder.
    std::filesystem::create_directories(rig.dir + "/skins/Blue_qvga");
    rig.write_font("skins/Blue_qvga/a.fnt", 10);
    rig.write("skins/Blue_qvga/skin.cfg", "Font0 = a.fnt\nContact.height = 44\n");
    testing::RecordingShell shell;

    SkinData skin;
    // context() is called afresh for each load, so changing the area between calls switches the
    // screen that the loader sees.
    rig.area = {240, 320, 240, 320};
    ASSERT_EQ(select_and_load_skin(skin, rig.dir, "skins\\Blue", rig.context(), shell),
              kSkinLoaded);
    // The font is kept here to prove that the failed loads below leave this very font object in
    // place.
    const BitmapFont* font = skin.fonts.at(0).get();

    rig.area = {320, 240, 320, 240};  // the landscape display has no variant of its own
    EXPECT_EQ(select_and_load_skin(skin, rig.dir, "skins\\Blue", rig.context(), shell),
              kSkinMissing);
    rig.area = {240, 320, 240, 320};  // the message gives height x width
    EXPECT_EQ(select_and_load_skin(skin, rig.dir, "skins\\Gone", rig.context(), shell),
              kSkinMissing);
    // Each failure shows exactly one error box, and nothing else uses the shell.
    ASSERT_EQ(shell.boxes.size(), 2u);
    EXPECT_EQ(shell.boxes[0], "Error: No \"skins\\Blue\" skin for 240x320 screens");
    EXPECT_EQ(shell.boxes[1], "Error: No \"skins\\Gone\" skin for 320x240 screens");
    // Fonts, references and values all stay as the first load left them.
    ASSERT_EQ(skin.fonts.size(), 1u);
    EXPECT_EQ(skin.fonts[0].get(), font);
    EXPECT_EQ(skin.Contact.text_font_ref, font);
    EXPECT_EQ(skin.Contact.height, 44u);
}

TEST(SkinSelect, MissingKeysAreLoggedButNotMissingSlots) {
    testing::SkinRig rig;
    std::filesystem::create_directories(rig.dir + "/skins/S_qvga");
    rig.write_font("skins/S_qvga/a.fnt", 10);
    for (int i = 0; i < 4; ++i) rig.write_png("skins/S_qvga/p" + std::to_string(i) + ".png", 2, 2);
    rig.write("skins/S_qvga/skin.cfg",
              "Font0 = a.fnt\nPicture0 = p0.png\nPicture1 = p1.png\nPicture2 = p2.png\n"
              "Picture3 = p3.png\nContact.height = 44\n");
    testing::RecordingShell shell;
    SkinData skin;
    ASSERT_EQ(select_and_load_skin(skin, rig.dir, "skins\\S", rig.context(), shell), kSkinLoaded);

    const std::string log = rig.log_text();
    size_t reports = 0;
    // Counts every missed-key line in the log.
    for (size_t at = log.find("(1) Missed skin param: "); at != std::string::npos;
         at = log.find("(1) Missed skin param: ", at + 1))
        ++reports;
    // Every key but the 75 slots, the two splash pictures and the one key given.
    EXPECT_EQ(reports, static_cast<size_t>(kSkinTableEntries - 75 - 2 - 1));
    EXPECT_NE(log.find("Missed skin param: Background.style\n"), std::string::npos);
    EXPECT_NE(log.find("Missed skin param: CallerID.button_sel_4.text.center\n"),
              std::string::npos);
    // None of these may appear. The prefixes cover every numbered slot, and the trailing newline
    // keeps SplashScreen.picture from also matching SplashScreen.picture_add.
    for (const char* quiet : {"param: Font", "param: Picture", "param: SplashScreen.picture\n",
                              "param: SplashScreen.picture_add\n", "param: Contact.height"})
        EXPECT_EQ(log.find(quiet), std::string::npos) << quiet;
    // Missing keys are only logged, never shown in a box.
    EXPECT_TRUE(shell.boxes.empty());
}

// Reloading after the file lost a key keeps that key's value as the first load converted it.
TEST(SkinSelect, ReloadKeepsADroppedKeysConvertedValue) {
    testing::SkinRig rig;
    std::filesystem::create_directories(rig.dir + "/skins/S_qvga");
    rig.write_font("skins/S_qvga/a.fnt", 10);
    rig.write_png("skins/S_qvga/p.png", 8, 8);
    rig.write("skins/S_qvga/skin.cfg",
              "Font0 = a.fnt\nPicture5 = p.png\nContact.picture = Picture5\n"
              "Contact.color = 255,0,0\nContact.text.font = Font0\n");
    testing::RecordingShell shell;
    SkinData skin;
    ASSERT_EQ(select_and_load_skin(skin, rig.dir, "skins\\S", rig.context(), shell), kSkinLoaded);
    // 255,0,0 converts to 0xF800.
    ASSERT_EQ(skin.Contact.color, 0xF800u);
    ASSERT_NE(skin.Contact.picture_ref, nullptr);

    // The new file keeps the font but drops the picture, the colour and the font key.
    rig.write("skins/S_qvga/skin.cfg", "Font0 = a.fnt\n");
    ASSERT_EQ(select_and_load_skin(skin, rig.dir, "skins\\S", rig.context(), shell), kSkinLoaded);
    EXPECT_EQ(skin.Contact.color, 0xF800u);
    // The name stays, but the new skin has no such picture.
    EXPECT_EQ(skin.Contact.picture.view(), "Picture5");
    EXPECT_EQ(skin.Contact.picture_ref, nullptr);
    // There are no Picture keys this time, so the picture list ends up empty.
    EXPECT_EQ(skin.pictures.size(), 0u);
    ASSERT_EQ(skin.fonts.size(), 1u);
    // After the reload, the font reference points at the first entry of the font list.
    EXPECT_EQ(skin.Contact.text_font_ref, skin.fonts[0].get());
}

}  // namespace
}  // namespace kelvaro
