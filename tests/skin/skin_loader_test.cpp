/*
 * Tests load_skin on skin files written into a SkinRig scratch folder. It checks which failures
 * abort with kSkinFatal and what they log, and how font and picture names in keys are resolved to
 * loaded slots. It also checks how colours, style bytes, file paths and language captions are
 * converted. The load helper first reads the text with a fresh table and then converts it, and the
 * captions test repeats these two steps by hand only to put a Language into the context.
 */
#include "skin/skin_loader.h"

#include <gtest/gtest.h>

#include "config/language.h"
#include "render/bitmap_font.h"
#include "render/picture.h"
#include "skin_rig.h"

namespace kelvaro {
namespace {

// Returns load_skin's code; the SkinData and the rig's log keep everything else for the caller to
// inspect.
int load(testing::SkinRig& rig, SkinData& skin, const std::string& cfg) {
    ParamTable table;
    rig.read_skin(skin, table, cfg);
    return load_skin(skin, table, rig.dir + "/", rig.context());
}

TEST(SkinLoader, FatalFailuresAreLogged) {
    struct Case {
        const char* cfg;
        std::string logged;
    };
    testing::SkinRig rig;
    rig.write_font("a.fnt", 10);
    rig.write_png("p.png", 4, 4);
    // This file exists but is not a picture, so loading it fails at decoding rather than at
    // opening.
    rig.write("broken.png", "not a picture");
    for (const Case& c : {
             // Each config lacks or breaks one thing: no Font key at all, a font file that does
             // not exist, a picture slot naming a missing file, or a picture that cannot be
             // decoded. A missing font is reported with its full path, a picture with the key that
             // named it.
             Case{"Picture0 = p.png\n", "No fonts to load"},
             Case{"Font0 = a.fnt\nFont1 = gone.fnt\n", "Can't load font: " + rig.dir + "/gone.fnt"},
             Case{"Font0 = a.fnt\nPicture4 = gone.png\n", "Can't load picture: Picture4"},
             Case{"Font0 = a.fnt\nSplashScreen.picture = broken.png\n",
                  "Can't load picture: SplashScreen.picture"},
         }) {
        SkinData skin;
        EXPECT_EQ(load(rig, skin, c.cfg), kSkinFatal) << c.cfg;
        // The exact line, with its prefix and newline, must appear somewhere in the log.
        EXPECT_NE(rig.log_text().find("(0) " + c.logged + "\n"), std::string::npos)
            << c.logged << " in\n"
            << rig.log_text();
    }
}

TEST(SkinLoader, UnknownOrEmptyFontNamesFallBackToTheFirstFont) {
    testing::SkinRig rig;
    rig.write_font("small.fnt", 10);
    rig.write_font("big.fnt", 20);
    SkinData skin;
    // Fonts keep slot order but not slot numbers, so Font3 becomes fonts[0] and Font7 becomes
    // fonts[1]. Font5 names an empty slot, and font7 differs from Font7 only in case.
    ASSERT_EQ(load(rig, skin,
                   "Font3 = small.fnt\nFont7 = big.fnt\n"
                   "Contact.text.font = Font5\n"
                   "GroupHead.text.font = font7\n"
                   "Contact.phone.font = Font7\n"),
              kSkinLoaded);
    ASSERT_EQ(skin.fonts.size(), 2u);
    EXPECT_EQ(skin.fonts[0]->name.view(), "Font3");
    EXPECT_EQ(skin.fonts[0]->height, 10);
    EXPECT_EQ(skin.Contact.text_font_ref, skin.fonts[0].get());
    EXPECT_EQ(skin.AbcHead.text_font_ref, skin.fonts[0].get());  // no key at all
    EXPECT_EQ(skin.GroupHead.text_font_ref, skin.fonts[1].get());
    EXPECT_EQ(skin.Contact.phone_font_ref, skin.fonts[1].get());
    // SelectedContact.phone.font is never given, so it falls back to the first font even though
    // Contact's phone font is the second.
    EXPECT_EQ(skin.SelectedContact.phone_font_ref, skin.fonts[0].get());
}

TEST(SkinLoader, BackgroundPicturesAreFullScreenAlsoWhenAButtonUsesThem) {
    testing::SkinRig rig(240, 320, 240, 320);
    rig.write_font("a.fnt", 10);
    rig.write_png("wide.png", 60, 40);
    rig.write_png("icon.png", 60, 40);
    SkinData skin;
    // Picture2 is named by both a button and the background. picture3 in lower case still finds
    // Picture3, and Picture9 names a slot that has no file.
    ASSERT_EQ(load(rig, skin,
                   "Font0 = a.fnt\n"
                   "Picture2 = wide.png\n"
                   "Picture3 = icon.png\n"
                   "ContactList.button_1.picture = Picture2\n"
                   "ContactList.button_2.picture = picture3\n"
                   "Background.picture = Picture2\n"
                   "ContactList.button_3.picture = Picture9\n"),
              kSkinLoaded);
    // Only the two slots that have files count as pictures.
    ASSERT_EQ(skin.pictures.size(), 2u);
    const Picture* background = skin.Background.picture_ref;
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->width, 240);  // 60 x 40 fitted into 240 x 320
    // The width limits the scale: 240 / 60 = 4 against 320 / 40 = 8, so the height becomes 40 x 4
    // = 160.
    EXPECT_EQ(background->height, 160);
    // The button that names the same slot gets this same full-screen picture, not an unscaled one.
    EXPECT_EQ(skin.ContactList_button[0].picture_ref, background);
    ASSERT_NE(skin.ContactList_button[1].picture_ref, nullptr);
    // Picture3 is used only by a button, so it keeps its 60-pixel width.
    EXPECT_EQ(skin.ContactList_button[1].picture_ref->width, 60);
    EXPECT_EQ(skin.ContactList_button[2].picture_ref, nullptr);
}

TEST(SkinLoader, ConvertsPixelColoursKeepsGradientsAndPlacesSkinFiles) {
    testing::SkinRig rig;
    rig.write_font("a.fnt", 10);
    SkinData skin;
    // Plain colour keys become 16-bit pixels. Gradient colours keep the three bytes packed with
    // red lowest, so 255,0,0 reads 0x0000FF. A skin file path has its backslash turned into a
    // slash and the skin folder put in front.
    ASSERT_EQ(load(rig, skin,
                   "Font0 = a.fnt\n"
                   "Contact.color = 255,255,255\n"
                   "Contact.grad1_color = 255,0,0\n"
                   "History.missed.color = 255,0,0\n"
                   "CallerID.photo.unknown = photos\\unknown.png\n"),
              kSkinLoaded);
    EXPECT_EQ(skin.Contact.color, 0xFFDFu);
    EXPECT_EQ(skin.Contact.grad1_color, 0x0000FFu);
    EXPECT_EQ(skin.History_missed_color, 0xF800u);
    EXPECT_EQ(skin.CallerID_photo.unknown.view(), rig.dir + "/photos/unknown.png");
}

// A style byte splits into the style and its level; a code no style has is logged with its key
// and paints nothing.
TEST(SkinLoader, StyleBytesBecomeStylesAndLevels) {
    testing::SkinRig rig;
    rig.write_font("a.fnt", 10);
    SkinData skin;
    // The byte's high four bits are the level and its low four bits the style code. 57 is 0x39,
    // level 3 with the picture code. 10 is level 0 with the keyed picture code. 44 is 0x2C, level
    // 2 with code 12, which no style has. 132 is 0x84, level 8. 5 is level 0 with code 5, which no
    // background style has.
    ASSERT_EQ(load(rig, skin,
                   "Font0 = a.fnt\n"
                   "Contact.style = 57\n"
                   "ContactList.button_2.style = 10\n"
                   "AbcHead.style = 44\n"
                   "Background.style = 132\n"
                   "CallerID.background.style = 5\n"),
              kSkinLoaded);
    EXPECT_EQ(skin.Contact.paint, PaintStyle::Picture);
    EXPECT_EQ(skin.Contact.level, 3);
    EXPECT_EQ(skin.ContactList_button[1].paint, PaintStyle::KeyedPicture);
    // An unknown code becomes None but still keeps its level.
    EXPECT_EQ(skin.AbcHead.paint, PaintStyle::None);
    EXPECT_EQ(skin.AbcHead.level, 2);
    EXPECT_EQ(skin.Background.paint, BackgroundStyle::Picture);
    EXPECT_EQ(skin.Background.level, 8);
    EXPECT_EQ(skin.CallerID_background.paint, BackgroundStyle::None);
    const std::string log = rig.log_text();
    EXPECT_NE(log.find("(0) Unknown skin style 12 in AbcHead.style: not painted\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(0) Unknown skin style 5 in CallerID.background.style: not painted\n"),
              std::string::npos)
        << log;
    // Counting every occurrence shows that the valid style bytes logged nothing.
    size_t unknown = 0;
    for (size_t at = log.find("Unknown skin style"); at != std::string::npos;
         at = log.find("Unknown skin style", at + 1))
        ++unknown;
    EXPECT_EQ(unknown, 2u) << log;
}

}  // namespace
}  // namespace kelvaro

namespace kelvaro {
namespace {

// A caption written "@Section.key" speaks the language; an entry the language lacks is logged
// and shows its name; other captions and other texts stay as written.
TEST(SkinLoader, CaptionsNamingALanguageEntryShowItsText) {
    testing::SkinRig rig;
    rig.write_font("a.fnt", 10);
    Language language;
    language.Skin_search = "Поиск";
    SkinData skin;
    ParamTable table;
    // Only Skin.search has text. @Skin.nothing names no entry and @Skin.menu names an empty one.
    // Groups has no @, so it is never looked up.
    rig.read_skin(skin, table,
                  "Font0 = a.fnt\n"
                  "ContactList.keyboard_button.text = @Skin.search\n"
                  "ContactList.main_menu_button.text = @Skin.nothing\n"
                  "ContactList.abc_select_button.text = @Skin.menu\n"
                  "ContactList.group_select_button.text = Groups\n");
    SkinContext context = rig.context();
    // The language is set after context() because the rig always hands out a null language.
    context.language = &language;
    ASSERT_EQ(load_skin(skin, table, rig.dir + "/", context), kSkinLoaded);
    EXPECT_EQ(skin.ContactList_keyboard_button.text.view(), "Поиск");
    // A failed lookup shows the entry name without its @ and writes a Missed lang string line to
    // the log.
    EXPECT_EQ(skin.ContactList_main_menu_button.text.view(), "Skin.nothing");
    EXPECT_EQ(skin.ContactList_abc_select_button.text.view(), "Skin.menu");  // empty entry
    EXPECT_EQ(skin.ContactList_group_select_button.text.view(), "Groups");
    const std::string log = rig.log_text();
    EXPECT_NE(log.find("(1) Missed lang string: Skin.nothing\n"), std::string::npos) << log;
    EXPECT_NE(log.find("(1) Missed lang string: Skin.menu\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace kelvaro
