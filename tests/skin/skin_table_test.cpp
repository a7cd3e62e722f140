/*
 * Tests build_skin_table, which lists every skin key with its value kind and the SkinData field it
 * fills, and tests reading a skin file through that table. The first test checks the table's size
 * and its record of the area heights. It also checks that no two names match once folded to upper
 * case, the kinds of a sample of keys, and that keys with no field are absent. The second test
 * writes a file and checks where each value lands.
 */
#include "skin/skin_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin_rig.h"

namespace kelvaro {
namespace {

// Scans the entries linearly for an exact, case-sensitive name, and returns null when none
// matches.
const ParamEntry* find(const ParamTable& t, const char* name) {
    for (const ParamEntry& e : t.entries())
        if (e.name.view() == name) return &e;
    return nullptr;
}

TEST(SkinTable, HoldsEveryKeyOnceWithItsKind) {
    SkinData skin;
    ParamTable table;
    build_skin_table(table, skin, {240, 294, 240, 320});
    EXPECT_EQ(table.count(), kSkinTableEntries);
    EXPECT_EQ(table.h, 294);
    EXPECT_EQ(table.H, 320);

    // Names that differ only in case count as duplicates here.
    std::set<std::string> folded;
    for (const ParamEntry& e : table.entries()) {
        std::string name = e.name.str();
        for (char& c : name) c = static_cast<char>(fold_upper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(folded.insert(name).second) << "twice: " << e.name.str();
    }

    struct Case {
        const char* key;
        ValueKind kind;
    };
    // The sample spans font and picture slots, splash and background pictures, skin files,
    // numbers, fonts, colours, rectangles and bytes.
    for (const Case& c : std::initializer_list<Case>{
             {"Font14", ValueKind::FontFile},
             {"Picture59", ValueKind::PictureFile},
             {"SplashScreen.picture", ValueKind::FullScreenPicture},
             {"SplashScreen.picture_add", ValueKind::PictureFile},
             {"Background.picture", ValueKind::BackgroundRef},
             {"CallerID.background.picture", ValueKind::BackgroundRef},
             {"CallerID.photo.no_contact", ValueKind::SkinFile},
             {"ContactList.left", ValueKind::Unsigned},
             {"Contact.phone.font", ValueKind::Text},
             {"Contact.grad1_color", ValueKind::GradientColour},
             {"Contact.phone_def.color", ValueKind::Colour},
             {"ContactList.button_2.rect", ValueKind::Rectangle},
             {"ContactList.button_sel_2.text.color", ValueKind::Colour},
             {"ContactInfo.button_7.function", ValueKind::Byte},
             {"CallerID.button_sel_4.text.center", ValueKind::Byte},
             {"ContactList.keyboard.button_mode.rect", ValueKind::Rectangle},
             {"AbcSelect.scrollbar.on_left", ValueKind::Byte},
         }) {
        const ParamEntry* e = find(table, c.key);
        ASSERT_NE(e, nullptr) << c.key;
        EXPECT_EQ(e->kind, c.kind) << c.key;
    }
    // Selected twins have no rectangle or function; the list's own buttons no centring.
    for (const char* absent : {"ContactList.button_sel_1.rect", "CallerID.button_sel_1.function",
                               "ContactList.abc_select_button.text.center",
                               "ContactList.button_5.rect", "ContactInfo.button_0.rect"})
        EXPECT_EQ(find(table, absent), nullptr) << absent;
}

TEST(SkinTable, ReadsEachKeyIntoItsField) {
    testing::SkinRig rig(240, 268, 240, 320);
    SkinData skin;
    ParamTable table;
    // The area is 268 high, so h-40 is 228. The bottom comes out at 267, forty rows further down,
    // and w gives the last column, 239.
    rig.read_skin(skin, table,
                  "ContactList.keyboard.rect = 0,h-40,w,40!\n"
                  "ContactList.button_sel_2.text = Fav\n"
                  "ContactInfo.button_7.function = 12\n"
                  "CallerID.button_4.rect = 1,2,3,4\n"
                  "GroupSelect.sel_item.spec.text.color = 1,2,3\n"
                  "ContactList.keyboard.button_clr.text = C\n"
                  "Contact.phone.rect = 5,6,7,8\n");

    EXPECT_EQ(skin.ContactList_keyboard.rect, (Rect{0, 228, 239, 267}));
    // Numbered keys count from 1 while arrays count from 0, so button_sel_2 fills [1] and button_7
    // fills [6].
    EXPECT_EQ(skin.ContactList_button_sel[1].text.view(), "Fav");
    EXPECT_EQ(skin.ContactInfo_button[6].function, 12);
    EXPECT_EQ(skin.CallerID_button[3].rect, (Rect{1, 2, 3, 4}));
    // Text colours keep the three bytes packed, with the first value in the lowest byte.
    EXPECT_EQ(skin.GroupSelect_sel_item.spec_text_color, 0x030201u);
    EXPECT_EQ(skin.ContactList_keyboard.button_text[SkinKeyboard::kClear].view(), "C");
    EXPECT_EQ(skin.Contact.phone_rect, (Rect{5, 6, 7, 8}));
}

}  // namespace
}  // namespace kelvaro
