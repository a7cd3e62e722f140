/*
 * Builds the table that binds every skin.cfg key to the SkinData field it fills, so reading the
 * file writes each value straight into the skin. fields_of chooses, by a record's static type,
 * which extra fields (text rect, rect, height, function, text) the record offers.
 * TableBuilder::element turns a blank-separated list of sub-keys into full key names and binds
 * each one to its field. The add_* helpers group the keys by screen, and build_skin_table calls
 * them in a fixed order, which is also the order of the entries and of the missing-key reports.
 */
#include "skin/skin_table.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace kelvaro {

namespace {

// The fields an element's standard sub-keys may fill; a record lacking a field leaves it null.
struct ElementFields {
    // Always set by fields_of; the style, picture, colour and text keys bind to fields of this
    // base record.
    SkinElement* element = nullptr;
    Rect* text_rect = nullptr;
    Rect* rect = nullptr;
    uint32_t* height = nullptr;
    uint8_t* function = nullptr;
    TextString* text = nullptr;
};

// The overload is chosen by static type and decides which extra sub-keys can be bound, so callers
// cast a record to a base type when they want fewer keys, as add_rows and add_contact_info do.
ElementFields fields_of(SkinElement& e) {
    return {.element = &e};
}
ElementFields fields_of(SkinTextBlock& e) {
    return {.element = &e, .text_rect = &e.text_rect};
}
ElementFields fields_of(SkinRow& e) {
    return {.element = &e, .text_rect = &e.text_rect, .height = &e.height};
}
ElementFields fields_of(SkinBlock& e) {
    return {.element = &e, .text_rect = &e.text_rect, .rect = &e.rect};
}
ElementFields fields_of(SkinPanel& e) {
    return {.element = &e, .rect = &e.rect};
}
ElementFields fields_of(SkinButton& e) {
    return {.element = &e, .rect = &e.rect, .function = &e.function, .text = &e.text};
}

class TableBuilder {
public:
    explicit TableBuilder(ParamTable& table) : table_(table) {}

    void add(std::string_view name, ValueKind kind, ParamDestination destination) {
        // The string_view is copied into a std::string because it need not end in a null
        // character, while the table takes a C string.
        table_.add(std::string(name).c_str(), kind, destination);
    }

    // `subkeys`: the standard sub-keys this element has in the skin file, blank-separated, in
    // the order their missing-key reports appear.
    void element(std::string_view prefix, const ElementFields& f, std::string_view subkeys) {
        // Binds the keys in list order. Example: prefix "CallerID.name" with key "text.rect" binds
        // "CallerID.name.text.rect" to *f.text_rect. A key missing from the chain below is skipped
        // without a word. A key whose field the record lacks is bound to a null destination, so a
        // list should name only fields its fields_of overload sets.
        SkinElement& e = *f.element;
        size_t start = 0;
        while (start < subkeys.size()) {
            size_t end = subkeys.find(' ', start);
            if (end == std::string_view::npos) end = subkeys.size();
            std::string_view key = subkeys.substr(start, end - start);
            // Steps past the blank. After the last key, end equals size, so start passes size and
            // the loop ends. Two blanks in a row would produce an empty key, which matches
            // nothing.
            start = end + 1;
            std::string name = std::string(prefix) + "." + std::string(key);
            if (key == "style")
                add(name, ValueKind::Byte, &e.style);
            else if (key == "picture")
                add(name, ValueKind::Text, &e.picture);
            else if (key == "color")
                add(name, ValueKind::Colour, &e.color);
            else if (key == "grad1_color")
                add(name, ValueKind::GradientColour, &e.grad1_color);
            else if (key == "grad2_color")
                add(name, ValueKind::GradientColour, &e.grad2_color);
            else if (key == "text.color")
                add(name, ValueKind::Colour, &e.text_color);
            else if (key == "text.font")
                add(name, ValueKind::Text, &e.text_font);
            else if (key == "text.center")
                add(name, ValueKind::Byte, &e.text_center);
            else if (key == "text.rect")
                add(name, ValueKind::Rectangle, f.text_rect);
            else if (key == "rect")
                add(name, ValueKind::Rectangle, f.rect);
            else if (key == "height")
                add(name, ValueKind::Unsigned, f.height);
            else if (key == "function")
                add(name, ValueKind::Byte, f.function);
            else if (key == "text")
                add(name, ValueKind::Text, f.text);
        }
    }

    // Background pictures are bound as BackgroundRef, unlike element picture names, which are
    // plain Text.
    void background(std::string_view prefix, SkinBackground& b) {
        std::string p(prefix);
        add(p + ".style", ValueKind::Byte, &b.style);
        add(p + ".picture", ValueKind::BackgroundRef, &b.picture);
        add(p + ".color", ValueKind::Colour, &b.color);
    }

    void scrollbar(std::string_view prefix, SkinScrollbar& s) {
        std::string p(prefix);
        add(p + ".width", ValueKind::Unsigned, &s.width);
        add(p + ".on_left", ValueKind::Byte, &s.on_left);
    }

    // A family of numbered buttons: "<prefix><n>." and "<prefix>sel_<n>." for n from 1.
    template <size_t N>
    void buttons(const char* prefix, std::array<SkinButton, N>& normal,
                 std::array<SkinButton, N>& selected) {
        // The file numbers buttons from 1 while the arrays count from 0. Example: prefix
        // "CallerID.button_" with i = 0 gives "CallerID.button_1" and "CallerID.button_sel_1".
        for (size_t i = 0; i < N; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%i", prefix, static_cast<int>(i + 1));
            // Only the normal button binds function and rect; the selected twin's list has neither
            // key.
            element(name, fields_of(normal[i]),
                    "function text style picture color grad1_color grad2_color text.color "
                    "text.font rect text.center");
            std::snprintf(name, sizeof name, "%ssel_%i", prefix, static_cast<int>(i + 1));
            element(name, fields_of(selected[i]),
                    "text style picture color grad1_color grad2_color text.color text.font "
                    "text.center");
        }
    }

private:
    ParamTable& table_;
};

// Sub-key lists shared by records of one kind; each list's order is the order of that record's
// missing-key reports.
constexpr std::string_view kListButtonKeys =
    "rect text style picture color grad1_color grad2_color text.color text.font";
constexpr std::string_view kBlockKeys =
    "style picture color grad1_color grad2_color text.color text.font text.rect text.center rect";
constexpr std::string_view kItemKeys =
    "height style picture color grad1_color grad2_color text.color text.font text.rect "
    "text.center";
constexpr std::string_view kSelItemKeys =
    "style picture color grad1_color grad2_color text.color text.font text.center";
constexpr std::string_view kHeadKeys =
    "height style picture color text.font text.color grad1_color grad2_color text.rect "
    "text.center";
constexpr std::string_view kPanelKeys = "rect style picture color grad1_color grad2_color";
constexpr std::string_view kTwinButtonKeys =
    "text style picture color grad1_color grad2_color text.color text.font rect text.center";
constexpr std::string_view kTwinSelKeys =
    "text style picture color grad1_color grad2_color text.color text.font text.center";

// Key names of the on-screen keyboard in the order of button_text and button_rect, so entry i here
// names index i of both arrays.
constexpr const char* kKeyboardKeys[SkinKeyboard::kKeys] = {
    "button0", "button1", "button2", "button3", "button4",    "button5",
    "button6", "button7", "button8", "button9", "button_clr", "button_mode"};

// Slot keys count from 0 ("Font0", "Picture0"), unlike the numbered buttons.
void add_slots(TableBuilder& b, SkinData& s) {
    for (int i = 0; i < SkinData::kFonts; ++i)
        b.add("Font" + std::to_string(i), ValueKind::FontFile, &s.Font[static_cast<size_t>(i)]);
    for (int i = 0; i < SkinData::kPictures; ++i)
        b.add("Picture" + std::to_string(i), ValueKind::PictureFile,
              &s.Picture[static_cast<size_t>(i)]);
}

void add_contact_list(TableBuilder& b, SkinData& s) {
    // Both edges are plain unsigned values, and contact_row_width derives the row width from them.
    b.add("ContactList.left", ValueKind::Unsigned, &s.ContactList_left);
    b.add("ContactList.right", ValueKind::Unsigned, &s.ContactList_right);
    b.element("ContactList.abc_select_button", fields_of(s.ContactList_abc_select_button),
              kListButtonKeys);
    b.element("ContactList.group_select_button", fields_of(s.ContactList_group_select_button),
              kListButtonKeys);
    b.element("ContactList.main_menu_button", fields_of(s.ContactList_main_menu_button),
              kListButtonKeys);
    b.element("ContactList.keyboard_button", fields_of(s.ContactList_keyboard_button),
              kListButtonKeys);
    SkinKeyboard& k = s.ContactList_keyboard;
    // The keyboard rect is bound by hand because the keyboard's sub-key list below has no rect,
    // and binding it first puts its missing-key report ahead of the others.
    b.add("ContactList.keyboard.rect", ValueKind::Rectangle, &k.rect);
    b.element("ContactList.keyboard", fields_of(k),
              "style picture color grad1_color grad2_color text.color text.font");
    b.element("ContactList.keyboard_sel", fields_of(s.ContactList_keyboard_sel),
              "style picture color grad1_color grad2_color text.color text.font");
    // Each keyboard key gets two entries, for example "ContactList.keyboard.button_clr.text" and
    // "ContactList.keyboard.button_clr.rect".
    for (size_t i = 0; i < SkinKeyboard::kKeys; ++i) {
        std::string p = std::string("ContactList.keyboard.") + kKeyboardKeys[i];
        b.add(p + ".text", ValueKind::Text, &k.button_text[i]);
        b.add(p + ".rect", ValueKind::Rectangle, &k.button_rect[i]);
    }
}

void add_rows(TableBuilder& b, SkinData& s) {
    // Contact's font and height are bound ahead of the element and left out of its list. The
    // SkinTextBlock cast lets element bind only a text rect among the extra fields.
    SkinContactRow& c = s.Contact;
    b.add("Contact.text.font", ValueKind::Text, &c.text_font);
    b.add("Contact.height", ValueKind::Unsigned, &c.height);
    b.add("Contact.pixels_after", ValueKind::Unsigned, &c.pixels_after);
    b.element("Contact", fields_of(static_cast<SkinTextBlock&>(c)),
              "style picture color text.color grad1_color grad2_color text.rect text.center");
    b.add("Contact.phone.font", ValueKind::Text, &c.phone_font);
    b.add("Contact.phone.color", ValueKind::Colour, &c.phone_color);
    b.add("Contact.phone.rect", ValueKind::Rectangle, &c.phone_rect);
    b.add("Contact.phone.center", ValueKind::Byte, &c.phone_center);
    b.add("Contact.phone_def.color", ValueKind::Colour, &c.phone_def_color);
    b.add("Contact.photo.rect", ValueKind::Rectangle, &c.photo_rect);

    SkinSelectedRow& sel = s.SelectedContact;
    // The cast to SkinElement limits SelectedContact to the common keys: no text rect, rect or
    // height is bound for it.
    b.element("SelectedContact", fields_of(static_cast<SkinElement&>(sel)),
              "style picture color text.font text.center text.color grad1_color grad2_color");
    b.add("SelectedContact.phone.color", ValueKind::Colour, &sel.phone_color);
    b.add("SelectedContact.phone.font", ValueKind::Text, &sel.phone_font);
    b.add("SelectedContact.phone.center", ValueKind::Byte, &sel.phone_center);
    b.add("SelectedContact.phone_def.color", ValueKind::Colour, &sel.phone_def_color);

    b.element("AbcHead", fields_of(s.AbcHead), kHeadKeys);
    b.element("GroupHead", fields_of(s.GroupHead), kHeadKeys);
}

// Within each selector, the order of the adds sets the order of the reports: plain keys, then the
// element, its scrollbar, and the selected variant.
void add_selectors(TableBuilder& b, SkinData& s) {
    b.background("AbcSelect.background", s.AbcSelect_background);
    b.add("AbcSelect.cell.english_char.color", ValueKind::Colour,
          &s.AbcSelect_cell.english_char_color);
    b.add("AbcSelect.cell.russian_char.color", ValueKind::Colour,
          &s.AbcSelect_cell.russian_char_color);
    b.add("AbcSelect.sel_cell.english_char.color", ValueKind::Colour,
          &s.AbcSelect_sel_cell.english_char_color);
    b.add("AbcSelect.sel_cell.russian_char.color", ValueKind::Colour,
          &s.AbcSelect_sel_cell.russian_char_color);
    b.add("AbcSelect.cell.width", ValueKind::Unsigned, &s.AbcSelect_cell.width);
    b.add("AbcSelect.cell.height", ValueKind::Unsigned, &s.AbcSelect_cell.height);
    b.element("AbcSelect.cell", fields_of(s.AbcSelect_cell),
              "text.font style picture color grad1_color grad2_color");
    b.scrollbar("AbcSelect.scrollbar", s.AbcSelect_scrollbar);
    b.element("AbcSelect.sel_cell", fields_of(s.AbcSelect_sel_cell),
              "text.font style picture color grad1_color grad2_color");

    b.background("GroupSelect.background", s.GroupSelect_background);
    b.element("GroupSelect.item", fields_of(s.GroupSelect_item), kItemKeys);
    b.scrollbar("GroupSelect.scrollbar", s.GroupSelect_scrollbar);
    // spec.text.color is an extra item colour bound apart from the standard list, once for the
    // item and once for the selected item.
    b.add("GroupSelect.item.spec.text.color", ValueKind::Colour,
          &s.GroupSelect_item.spec_text_color);
    b.element("GroupSelect.sel_item", fields_of(s.GroupSelect_sel_item), kSelItemKeys);
    b.add("GroupSelect.sel_item.spec.text.color", ValueKind::Colour,
          &s.GroupSelect_sel_item.spec_text_color);
}

// Also binds the ContactInfo menu and the ContactList main menu; all three lists share the item
// and selected-item key lists.
void add_contact_info(TableBuilder& b, SkinData& s) {
    b.background("ContactInfo.background", s.ContactInfo_background);
    b.add("ContactInfo.photo.rect", ValueKind::Rectangle, &s.ContactInfo_photo.rect);
    b.add("ContactInfo.photo.center", ValueKind::Byte, &s.ContactInfo_photo.center);
    b.element("ContactInfo.name", fields_of(s.ContactInfo_name), kBlockKeys);
    b.element("ContactInfo.add_block", fields_of(s.ContactInfo_add_block), kPanelKeys);
    // Cast to SkinBlock so that element binds both the text rect and the rect; no_photo_rect is
    // bound by hand because only this record has it.
    b.element("ContactInfo.info", fields_of(static_cast<SkinBlock&>(s.ContactInfo_info)),
              kBlockKeys);
    b.add("ContactInfo.info.no_photo_rect", ValueKind::Rectangle,
          &s.ContactInfo_info.no_photo_rect);
    b.element("ContactInfo.info2", fields_of(s.ContactInfo_info2), kBlockKeys);
    b.element("ContactInfo.phone", fields_of(s.ContactInfo_phone), kBlockKeys);
    b.add("ContactInfo.phone_def.text.color", ValueKind::Colour,
          &s.ContactInfo_phone_def_text_color);
    b.element("ContactInfo.call_button", fields_of(s.ContactInfo_call_button), kTwinButtonKeys);
    b.element("ContactInfo.call_button_sel", fields_of(s.ContactInfo_call_button_sel),
              kTwinSelKeys);

    b.background("ContactInfo.menu.background", s.ContactInfo_menu_background);
    b.element("ContactInfo.menu.item", fields_of(s.ContactInfo_menu_item), kItemKeys);
    b.scrollbar("ContactInfo.menu.scrollbar", s.ContactInfo_menu_scrollbar);
    b.element("ContactInfo.menu.sel_item", fields_of(s.ContactInfo_menu_sel_item), kSelItemKeys);
    b.element("ContactInfo.menu_button", fields_of(s.ContactInfo_menu_button), kListButtonKeys);

    b.background("ContactList.main_menu.background", s.ContactList_main_menu_background);
    b.element("ContactList.main_menu.item", fields_of(s.ContactList_main_menu_item), kItemKeys);
    b.scrollbar("ContactList.main_menu.scrollbar", s.ContactList_main_menu_scrollbar);
    b.element("ContactList.main_menu.sel_item", fields_of(s.ContactList_main_menu_sel_item),
              kSelItemKeys);
}

void add_caller_id(TableBuilder& b, SkinData& s) {
    SkinCallerPhoto& photo = s.CallerID_photo;
    b.add("CallerID.photo.rect", ValueKind::Rectangle, &photo.rect);
    b.add("CallerID.photo.center", ValueKind::Byte, &photo.center);
    // The three photo choices are SkinFile values, not numbered picture slots.
    b.add("CallerID.photo.unknown", ValueKind::SkinFile, &photo.unknown);
    b.add("CallerID.photo.no_photo", ValueKind::SkinFile, &photo.no_photo);
    b.add("CallerID.photo.no_contact", ValueKind::SkinFile, &photo.no_contact);
    b.background("CallerID.background", s.CallerID_background);
    b.element("CallerID.add_block", fields_of(s.CallerID_add_block), kPanelKeys);
    b.element("CallerID.name", fields_of(s.CallerID_name), kBlockKeys);
    b.element("CallerID.phone", fields_of(s.CallerID_phone), kBlockKeys);
    b.element("CallerID.answer_button", fields_of(s.CallerID_answer_button), kTwinButtonKeys);
    b.element("CallerID.answer_button_sel", fields_of(s.CallerID_answer_button_sel), kTwinSelKeys);
    b.element("CallerID.reject_button", fields_of(s.CallerID_reject_button), kTwinButtonKeys);
    b.element("CallerID.reject_button_sel", fields_of(s.CallerID_reject_button_sel), kTwinSelKeys);
    b.element("CallerID.info", fields_of(s.CallerID_info), kBlockKeys);
}

}  // namespace

// The table is sized and given its reference sizes before any key is added; allocate receives the
// total that the adds below produce.
void build_skin_table(ParamTable& table, SkinData& s, const DrawingArea& area) {
    table.allocate(kSkinTableEntries);
    set_reference_sizes(table, area);
    TableBuilder b(table);

    add_slots(b, s);
    b.add("SplashScreen.style", ValueKind::Byte, &s.SplashScreen.style);
    b.add("SplashScreen.picture", ValueKind::FullScreenPicture, &s.SplashScreen.picture);
    b.add("SplashScreen.color", ValueKind::Colour, &s.SplashScreen.color);
    b.add("SplashScreen.picture_add", ValueKind::PictureFile, &s.SplashScreen.picture_add);
    b.add("SplashScreen.progress.color", ValueKind::Colour, &s.SplashScreen.progress_color);
    b.add("SplashScreen.progress.rect", ValueKind::Rectangle, &s.SplashScreen.progress_rect);
    b.add("SplashScreen.picture_add.rect", ValueKind::Rectangle, &s.SplashScreen.picture_add_rect);
    b.background("Background", s.Background);
    add_contact_list(b, s);
    add_rows(b, s);
    add_selectors(b, s);
    add_contact_info(b, s);
    add_caller_id(b, s);
    b.add("History.incoming.color", ValueKind::Colour, &s.History_incoming_color);
    b.add("History.outgoing.color", ValueKind::Colour, &s.History_outgoing_color);
    b.add("History.missed.color", ValueKind::Colour, &s.History_missed_color);

    // The numbered buttons come last; each family's length comes from its std::array size.
    b.buttons("ContactList.button_", s.ContactList_button, s.ContactList_button_sel);
    b.buttons("ContactInfo.button_", s.ContactInfo_button, s.ContactInfo_button_sel);
    b.buttons("CallerID.button_", s.CallerID_button, s.CallerID_button_sel);
}

}  // namespace kelvaro
