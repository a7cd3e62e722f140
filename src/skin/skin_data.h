#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/rect.h"
#include "config/text_string.h"
#include "render/primitives.h"
#include "render/text_align.h"

namespace kelvaro {

struct Picture;
struct BitmapFont;

// Fields bound to a skin key are named after the key's sub-key with dots replaced by
// underscores. Fields ending in _ref hold what the loader resolved a name field to; they point
// into the skin's font and picture tables and are never freed through the records.
//
// Colours: `color`, `text_color` and the other pixel colours are read as colour values and
// converted once, at load, to pixel values of the back surface. The two gradient colours stay
// colour values (the gradient converts each row itself).

// A painted area with optional text.
struct SkinElement {
    uint8_t style = 0;  // low nibble the style code, high nibble the transparency level
    PaintStyle paint = PaintStyle::None;  // the style code and level, as the skin's load made them
    uint8_t level = 0;
    TextString picture;  // name of a picture key, e.g. "Picture4"
    const Picture* picture_ref = nullptr;
    uint32_t color = 0;
    uint32_t text_color = 0;
    uint32_t grad1_color = 0;
    uint32_t grad2_color = 0;
    uint8_t text_center = 0;            // bit 0 centre horizontally, bit 1 vertically
    Align text_align = Align::TopLeft;  // text_center, as the skin's load made it
    TextString text_font;               // name of a font key, e.g. "Font2"
    const BitmapFont* text_font_ref = nullptr;
};

struct SkinTextBlock : SkinElement {
    Rect text_rect;
};

// A button's selected twin is a SkinButton too; only its element part and caption come from the
// skin, and it is always drawn in the normal button's rectangle.
struct SkinButton : SkinElement {
    Rect rect;
    uint8_t function = 0;  // the action a tap performs
    TextString text;
};

struct SkinBackground {
    uint8_t style = 0;
    BackgroundStyle paint = BackgroundStyle::None;  // as the skin's load made them
    uint8_t level = 0;
    uint32_t color = 0;
    TextString picture;  // name of a picture key, loaded at full-screen size
    const Picture* picture_ref = nullptr;
};

struct SkinSplash : SkinBackground {  // `picture` names a full-screen picture file here
    uint32_t progress_color = 0;
    TextString picture_add;  // a picture file drawn at picture_add_rect
    const Picture* picture_add_ref = nullptr;
    Rect picture_add_rect;
    Rect progress_rect;
};

// The search keypad: keys 0..9, then clear (10) and mode (11).
struct SkinKeyboard : SkinElement {
    static constexpr int kKeys = 12;
    static constexpr int kClear = 10;
    static constexpr int kMode = 11;
    Rect rect;
    std::array<TextString, kKeys> button_text;
    std::array<Rect, kKeys> button_rect;  // inside `rect` after load
};

// The phone line of a contact row, in its normal and selected looks.
struct SkinPhoneLine {
    uint32_t phone_def_color = 0;  // the store's default number
    uint32_t phone_color = 0;
    uint8_t phone_center = 0;
    Align phone_align = Align::TopLeft;  // phone_center, as the skin's load made it
    TextString phone_font;
    const BitmapFont* phone_font_ref = nullptr;
};

// Rectangles of a row's parts are relative to the row.
struct SkinContactRow : SkinTextBlock, SkinPhoneLine {
    uint32_t height = 0;
    uint32_t pixels_after = 0;
    Rect phone_rect;
    Rect photo_rect;
};

struct SkinSelectedRow : SkinElement, SkinPhoneLine {};

struct SkinRow : SkinTextBlock {
    uint32_t height = 0;
};

struct SkinGroupItem : SkinRow {
    uint32_t spec_text_color = 0;  // caption of the special groups
};

struct SkinGroupSelItem : SkinElement {
    uint32_t spec_text_color = 0;
};

struct SkinLetterLook : SkinElement {
    uint32_t english_char_color = 0;
    uint32_t russian_char_color = 0;
};

struct SkinLetterCell : SkinLetterLook {
    uint32_t width = 0;
    uint32_t height = 0;
};

struct SkinScrollbar {
    uint32_t width = 0;
    uint8_t on_left = 0;
};

struct SkinPhotoBox {
    Rect rect;
    uint8_t center = 0;  // bit 0 centre horizontally, bit 1 vertically
};

struct SkinCallerPhoto : SkinPhotoBox {
    // Files in the skin folder; the loader makes them native paths (UTF-8), ready to open.
    TextString unknown;
    TextString no_photo;
    TextString no_contact;
};

struct SkinPanel : SkinElement {
    Rect rect;
};

// A text block with the area that holds its text rectangle.
struct SkinBlock : SkinTextBlock {
    Rect rect;
};

struct SkinInfoBlock : SkinBlock {
    Rect no_photo_rect;
    // Where the text goes when the contact has no photo: the skin's text rectangle placed inside
    // no_photo_rect instead of rect.
    Rect no_photo_text_rect;
};

// A loaded picture-table slot: the key that named the file, and the picture (null once freed).
struct SkinPictureSlot {
    TextString name;
    std::unique_ptr<Picture> picture;
};

// Everything a skin styles, and the fonts and pictures it loaded. A reload overwrites only the
// keys the new skin gives; references are resolved again against the new tables.
struct SkinData {
    static constexpr int kFonts = 15;
    static constexpr int kPictures = 60;
    static constexpr int kListButtons = 4;
    static constexpr int kInfoButtons = 7;
    static constexpr int kCallerButtons = 4;

    SkinData();
    ~SkinData();
    SkinData(const SkinData&) = delete;
    SkinData& operator=(const SkinData&) = delete;

    std::array<TextString, kFonts> Font;        // Font0 .. Font14: font file names
    std::array<TextString, kPictures> Picture;  // Picture0 .. Picture59: picture file names

    SkinSplash SplashScreen;
    SkinBackground Background;

    uint32_t ContactList_left = 0;  // read unsigned; negative values count from the right edge
    uint32_t ContactList_right = 0;
    SkinButton ContactList_abc_select_button;
    SkinButton ContactList_group_select_button;
    SkinButton ContactList_main_menu_button;
    SkinButton ContactList_keyboard_button;
    SkinKeyboard ContactList_keyboard;
    SkinElement ContactList_keyboard_sel;
    std::array<SkinButton, kListButtons> ContactList_button;  // ContactList.button_1 ..
    std::array<SkinButton, kListButtons> ContactList_button_sel;

    SkinContactRow Contact;
    SkinSelectedRow SelectedContact;
    SkinRow AbcHead;
    SkinRow GroupHead;

    SkinBackground AbcSelect_background;
    SkinLetterCell AbcSelect_cell;
    SkinLetterLook AbcSelect_sel_cell;
    SkinScrollbar AbcSelect_scrollbar;

    SkinBackground GroupSelect_background;
    SkinGroupItem GroupSelect_item;
    SkinGroupSelItem GroupSelect_sel_item;
    SkinScrollbar GroupSelect_scrollbar;

    SkinBackground ContactInfo_background;
    SkinPhotoBox ContactInfo_photo;
    SkinBlock ContactInfo_name;
    SkinPanel ContactInfo_add_block;
    SkinInfoBlock ContactInfo_info;
    SkinBlock ContactInfo_info2;
    SkinBlock ContactInfo_phone;
    uint32_t ContactInfo_phone_def_text_color = 0;
    SkinButton ContactInfo_call_button;
    SkinButton ContactInfo_call_button_sel;
    std::array<SkinButton, kInfoButtons> ContactInfo_button;
    std::array<SkinButton, kInfoButtons> ContactInfo_button_sel;
    SkinButton ContactInfo_menu_button;

    SkinBackground ContactInfo_menu_background;
    SkinRow ContactInfo_menu_item;
    SkinElement ContactInfo_menu_sel_item;
    SkinScrollbar ContactInfo_menu_scrollbar;

    SkinBackground ContactList_main_menu_background;
    SkinRow ContactList_main_menu_item;
    SkinElement ContactList_main_menu_sel_item;
    SkinScrollbar ContactList_main_menu_scrollbar;

    SkinCallerPhoto CallerID_photo;
    SkinBackground CallerID_background;
    SkinPanel CallerID_add_block;
    SkinBlock CallerID_name;
    SkinBlock CallerID_phone;
    SkinBlock CallerID_info;
    SkinButton CallerID_answer_button;
    SkinButton CallerID_answer_button_sel;
    SkinButton CallerID_reject_button;
    SkinButton CallerID_reject_button_sel;
    std::array<SkinButton, kCallerButtons> CallerID_button;
    std::array<SkinButton, kCallerButtons> CallerID_button_sel;

    uint32_t History_incoming_color = 0;
    uint32_t History_outgoing_color = 0;
    uint32_t History_missed_color = 0;

    // Loaded by the skin loader, in table order.
    std::vector<std::unique_ptr<BitmapFont>> fonts;  // each named after its key
    std::vector<SkinPictureSlot> pictures;

    // Size at which list photos are decoded: the extent of Contact.photo.rect.
    int32_t list_photo_width = 0;
    int32_t list_photo_height = 0;

    // The splash pictures are drawn once and freed after that first draw.
    bool splash_painted = false;
};

}  // namespace kelvaro
