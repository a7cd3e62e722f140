#include "skin/skin_references.h"

#include "render/bitmap_font.h"
#include "render/picture.h"

namespace kelvaro {

namespace {

template <class F>
void for_each_element(SkinData& s, F&& f) {
    for (SkinElement* e : std::initializer_list<SkinElement*>{&s.ContactList_abc_select_button,
                                                              &s.ContactList_group_select_button,
                                                              &s.ContactList_main_menu_button,
                                                              &s.ContactList_keyboard_button,
                                                              &s.ContactList_keyboard,
                                                              &s.ContactList_keyboard_sel,
                                                              &s.Contact,
                                                              &s.SelectedContact,
                                                              &s.AbcHead,
                                                              &s.GroupHead,
                                                              &s.AbcSelect_cell,
                                                              &s.AbcSelect_sel_cell,
                                                              &s.GroupSelect_item,
                                                              &s.GroupSelect_sel_item,
                                                              &s.ContactInfo_name,
                                                              &s.ContactInfo_add_block,
                                                              &s.ContactInfo_info,
                                                              &s.ContactInfo_info2,
                                                              &s.ContactInfo_phone,
                                                              &s.ContactInfo_call_button,
                                                              &s.ContactInfo_call_button_sel,
                                                              &s.ContactInfo_menu_button,
                                                              &s.ContactInfo_menu_item,
                                                              &s.ContactInfo_menu_sel_item,
                                                              &s.ContactList_main_menu_item,
                                                              &s.ContactList_main_menu_sel_item,
                                                              &s.CallerID_add_block,
                                                              &s.CallerID_name,
                                                              &s.CallerID_phone,
                                                              &s.CallerID_info,
                                                              &s.CallerID_answer_button,
                                                              &s.CallerID_answer_button_sel,
                                                              &s.CallerID_reject_button,
                                                              &s.CallerID_reject_button_sel})
        f(*e);
    for (auto* family : {&s.ContactList_button, &s.ContactList_button_sel})
        for (SkinButton& b : *family) f(b);
    for (auto* family : {&s.ContactInfo_button, &s.ContactInfo_button_sel})
        for (SkinButton& b : *family) f(b);
    for (auto* family : {&s.CallerID_button, &s.CallerID_button_sel})
        for (SkinButton& b : *family) f(b);
}

// The splash screen is left out: its pictures are found by fixed names.
template <class F>
void for_each_background(SkinData& s, F&& f) {
    for (SkinBackground* b : {&s.Background, &s.AbcSelect_background, &s.GroupSelect_background,
                              &s.ContactInfo_background, &s.ContactInfo_menu_background,
                              &s.ContactList_main_menu_background, &s.CallerID_background})
        f(*b);
}

const BitmapFont* find_font(const SkinData& s, const TextString& name) {
    if (s.fonts.empty()) return nullptr;
    for (const auto& font : s.fonts)
        if (!name.empty() && text_equal(font->name.view(), name.view())) return font.get();
    return s.fonts.front().get();
}

}  // namespace

const Picture* find_skin_picture(const SkinData& skin, std::string_view name) {
    if (name.empty()) return nullptr;
    for (const SkinPictureSlot& slot : skin.pictures)
        if (text_equal(slot.name.view(), name)) return slot.picture.get();
    return nullptr;
}

void resolve_skin_references(SkinData& s) {
    for_each_element(s, [&s](SkinElement& e) {
        e.picture_ref = find_skin_picture(s, e.picture.view());
        e.text_font_ref = find_font(s, e.text_font);
        e.text_align = align_from_flags(e.text_center);
    });
    for_each_background(
        s, [&s](SkinBackground& b) { b.picture_ref = find_skin_picture(s, b.picture.view()); });
    s.SplashScreen.picture_ref = find_skin_picture(s, "SplashScreen.picture");
    s.SplashScreen.picture_add_ref = find_skin_picture(s, "SplashScreen.picture_add");
    s.Contact.phone_font_ref = find_font(s, s.Contact.phone_font);
    s.SelectedContact.phone_font_ref = find_font(s, s.SelectedContact.phone_font);
    s.Contact.phone_align = align_from_flags(s.Contact.phone_center);
    s.SelectedContact.phone_align = align_from_flags(s.SelectedContact.phone_center);
}

void release_skin_tables(SkinData& s) {
    for (auto& font : s.fonts) release_font_glyphs(*font);
    s.fonts.clear();
    s.pictures.clear();
    resolve_skin_references(s);
}

}  // namespace kelvaro
