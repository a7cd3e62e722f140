/*
 * Tests make_skin_rects_absolute, which turns the coordinates read from skin.cfg into absolute
 * ones for the drawing area. A negative value counts back from the right or bottom of its
 * reference, which may be the screen, the contact-list row, or a container such as the keyboard or
 * the info box. load_rects reads the file into a fresh table and then converts it. The conversion
 * gets the table as well as the skin, and the reload test shows that keys the latest file left out
 * are not moved again.
 */
#include "skin/skin_rects.h"

#include <gtest/gtest.h>

#include "skin_rig.h"

namespace kelvaro {
namespace {

void load_rects(testing::SkinRig& rig, SkinData& skin, const std::string& cfg) {
    ParamTable table;
    rig.read_skin(skin, table, cfg);
    make_skin_rects_absolute(skin, rig.area, table);
}

TEST(SkinRects, ScreenEdgesListEdgesRowsAndContainers) {
    // The drawing area is 240 wide and 294 high within a 240 x 320 screen, so screen-relative
    // bottoms count from 294.
    testing::SkinRig rig(240, 294, 240, 320);
    SkinData skin;
    load_rects(rig, skin,
               "ContactList.button_1.rect = -60,-40,-1,-1\n"
               "CallerID.info.rect = 10,20,30,40\n"
               "ContactList.left = 0\n"
               "ContactList.right = -1\n"
               "ContactList.keyboard.rect = 0,100,239,293\n"
               "ContactList.keyboard.button_clr.rect = -50,10,-1,40\n"
               "ContactList.keyboard.button1.rect = 0,0,79,39\n"
               "Contact.height = 50\n"
               "Contact.text.rect = 4,-20,-5,-1\n"
               "AbcHead.height = 20\n"
               "AbcHead.text.rect = -30,0,-1,-1\n");

    // -60 and -40 give 240 - 60 = 180 and 294 - 40 = 254, and -1 gives the last column 239 and the
    // last row 293.
    EXPECT_EQ(skin.ContactList_button[0].rect, (Rect{180, 254, 239, 293}));
    EXPECT_EQ(skin.CallerID_info.rect, (Rect{10, 20, 30, 40}));
    // -1 stands for w - 2, so the rows are 239 wide.
    EXPECT_EQ(static_cast<int32_t>(skin.ContactList_right), 238);
    EXPECT_EQ(contact_row_width(skin), 239);
    // Keyboard buttons count from the keyboard's rectangle: 239 - 50 = 189 and 239 - 1 = 238
    // across, 100 + 10 = 110 and 100 + 40 = 140 down.
    EXPECT_EQ(skin.ContactList_keyboard.button_rect[SkinKeyboard::kClear],
              (Rect{189, 110, 238, 140}));
    EXPECT_EQ(skin.ContactList_keyboard.button_rect[1], (Rect{0, 100, 79, 139}));
    // Row texts count from the row, which is 239 wide and 50 high: -20 gives 30, -5 gives 234 and
    // -1 gives 49.
    EXPECT_EQ(skin.Contact.text_rect, (Rect{4, 30, 234, 49}));
    // -30 gives 239 - 30 = 209, and the header's height of 20 makes its last row 19.
    EXPECT_EQ(skin.AbcHead.text_rect, (Rect{209, 0, 238, 19}));
}

TEST(SkinRects, RowPhotoBoxAndNoPhotoText) {
    testing::SkinRig rig;
    SkinData skin;
    load_rects(rig, skin,
               "ContactList.left = 0\n"
               "ContactList.right = 239\n"
               "Contact.height = 50\n"
               "Contact.photo.rect = 2,2,-3,-3\n"
               "ContactInfo.info.rect = 0,100,239,199\n"
               "ContactInfo.info.no_photo_rect = 0,50,-1,199\n"
               "ContactInfo.info.text.rect = 5,5,-5,-5\n");
    // With right at 239 the row is 240 wide, so -3 gives 237 across and 47 down.
    EXPECT_EQ(skin.Contact.photo_rect, (Rect{2, 2, 237, 47}));
    // The photo size is right minus left and bottom minus top: 237 - 2 and 47 - 2.
    EXPECT_EQ(skin.list_photo_width, 235);
    EXPECT_EQ(skin.list_photo_height, 45);
    // The offsets count from the info box at 0,100..239,199: 5 gives 5 and 105, and -5 gives 234
    // and 194.
    EXPECT_EQ(skin.ContactInfo_info.text_rect, (Rect{5, 105, 234, 194}));
    // Without a photo the text is placed from no_photo_rect instead, whose -1 became 239, so only
    // the top moves, to 55.
    EXPECT_EQ(skin.ContactInfo_info.no_photo_text_rect, (Rect{5, 55, 234, 194}));
}

// Coordinates at the ends of the 32-bit range wrap around; no step overflows (UBSan runs this).
TEST(SkinRects, ExtremeValuesWrapAround) {
    testing::SkinRig rig;
    SkinData skin;
    load_rects(rig, skin,
               "ContactList.left = -2147483648\n"
               "ContactList.right = 2147483647\n"
               "Contact.height = 50\n"
               "Contact.photo.rect = -2147483647,0,2147483647,0\n"
               "SplashScreen.picture_add.rect = -2147483648,0,2147483647,0\n");
    // The left edge rule gives -2147483648 + 240 - 1; the row is 2147483647 - that + 1 wide.
    EXPECT_EQ(contact_row_width(skin), -239);
    // The photo box: left -2147483647 + (-239) wraps to 2147483410, right 2147483647.
    EXPECT_EQ(skin.list_photo_width, 237);
    EXPECT_EQ(skin.list_photo_height, 0);
    // -2147483648 plus the 240-wide area wraps to -2147483408, and right - left + 1 then wraps to
    // -240.
    EXPECT_EQ(skin.SplashScreen.picture_add_rect.left, -2147483408);
    EXPECT_EQ(skin.SplashScreen.picture_add_rect.width(), -240);
    // The full range's height of 2^32 wraps to 0.
    EXPECT_EQ((Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}.height()), 0);
}

// A reload whose file drops keys keeps their absolute values: no rule moves them again.
TEST(SkinRects, ValuesKeptFromTheLastLoadStayPut) {
    testing::SkinRig rig;
    SkinData skin;
    const std::string full =
        "ContactList.button_1.rect = -60,-40,-1,-1\n"
        "ContactList.right = -1\n"
        "Contact.height = 50\n"
        "Contact.photo.rect = 2,2,-3,-3\n"
        "ContactList.keyboard.rect = 0,100,239,293\n"
        "ContactList.keyboard.button_clr.rect = -50,10,-1,40\n"
        "ContactInfo.info.rect = 0,100,239,199\n"
        "ContactInfo.info.no_photo_rect = 0,50,239,199\n"
        "ContactInfo.info.text.rect = 5,5,-5,-5\n";
    // The converted values are remembered here, and the reload below gives only the keyboard key.
    load_rects(rig, skin, full);
    const Rect button = skin.ContactList_button[0].rect;
    const uint32_t right = skin.ContactList_right;
    const Rect photo = skin.Contact.photo_rect;
    const Rect key = skin.ContactList_keyboard.button_rect[SkinKeyboard::kClear];
    const Rect info = skin.ContactInfo_info.text_rect;
    const Rect no_photo = skin.ContactInfo_info.no_photo_text_rect;

    load_rects(rig, skin, "ContactList.keyboard.rect = 0,100,239,293\n");
    EXPECT_EQ(skin.ContactList_button[0].rect, button);
    EXPECT_EQ(skin.ContactList_right, right);
    EXPECT_EQ(skin.Contact.photo_rect, photo);
    EXPECT_EQ(skin.ContactList_keyboard.button_rect[SkinKeyboard::kClear], key);
    EXPECT_EQ(skin.ContactInfo_info.text_rect, info);
    EXPECT_EQ(skin.ContactInfo_info.no_photo_text_rect, no_photo);

    // Given again, a container-relative key is placed afresh.
    load_rects(rig, skin, full);
    // The same relative offset from the same keyboard lands in the same place, 189,110,238,140.
    EXPECT_EQ(skin.ContactList_keyboard.button_rect[SkinKeyboard::kClear], key);
}

}  // namespace
}  // namespace kelvaro
