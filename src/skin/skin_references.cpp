/*
 * Turns the names and style bytes a skin file leaves in its records into ready pointers and paint
 * modes, and reports style codes that paint nothing. Two visitors walk fixed sets of elements and
 * backgrounds, so resolving and reporting cover the same records. resolve_skin_references runs
 * them with find_skin_picture and find_font against the skin's picture slots and font list.
 * release_skin_tables empties those tables and then re-resolves, so every cached pointer turns
 * null and none outlives the data it pointed at.
 */
#include "skin/skin_references.h"

#include <algorithm>
#include <vector>

#include "config/log.h"
#include "render/bitmap_font.h"
#include "render/picture.h"

namespace kelvaro {

namespace {

// Calls f on each listed element that has its own picture, font, alignment and style: the single
// elements first, then every numbered button of the three families, normal and selected arrays
// alike. The splash screen and the backgrounds are not SkinElements and are visited elsewhere.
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

// A style byte: the style code in its low nibble, the transparency level in its high nibble.
constexpr uint8_t style_code(uint8_t style) {
    // Example: style 0x35 gives code 5 and level 3.
    return style & 0x0F;
}
constexpr uint8_t style_level(uint8_t style) {
    return style >> 4;
}

// The codes beyond these paint nothing.
constexpr uint8_t kLastPaintStyle = static_cast<uint8_t>(PaintStyle::KeyedPicture);
constexpr uint8_t kLastBackgroundStyle = static_cast<uint8_t>(BackgroundStyle::Picture);

// A code past the last known style becomes None rather than an out-of-range enum value, so the
// painter never sees an unknown code; the level is kept either way.
void resolve_style(SkinElement& e) {
    const uint8_t code = style_code(e.style);
    e.paint = code <= kLastPaintStyle ? static_cast<PaintStyle>(code) : PaintStyle::None;
    e.level = style_level(e.style);
}

// Same split for backgrounds, whose known codes end at BackgroundStyle::Picture.
void resolve_style(SkinBackground& b) {
    const uint8_t code = style_code(b.style);
    b.paint =
        code <= kLastBackgroundStyle ? static_cast<BackgroundStyle>(code) : BackgroundStyle::None;
    b.level = style_level(b.style);
}

// Null only when no font is loaded. A blank name skips the comparison for every font and falls
// through to the first font; otherwise the first font whose name matches wins, and an unmatched
// name also falls back to the first.
const BitmapFont* find_font(const SkinData& s, const TextString& name) {
    if (s.fonts.empty()) return nullptr;
    for (const auto& font : s.fonts)
        if (!name.empty() && text_equal(font->name.view(), name.view())) return font.get();
    return s.fonts.front().get();
}

}  // namespace

// Linear search in slot order, so with duplicate names the earlier slot shadows the later ones; an
// empty name returns null before any slot is compared.
const Picture* find_skin_picture(const SkinData& skin, std::string_view name) {
    if (name.empty()) return nullptr;
    for (const SkinPictureSlot& slot : skin.pictures)
        if (text_equal(slot.name.view(), name)) return slot.picture.get();
    return nullptr;
}

// Safe to rerun at any time, because every reference is recomputed from names: after slots are
// freed or the tables cleared, the pointers follow. The results are raw views into s.fonts and
// s.pictures, so this must run after those are loaded.
void resolve_skin_references(SkinData& s) {
    for_each_element(s, [&s](SkinElement& e) {
        e.picture_ref = find_skin_picture(s, e.picture.view());
        e.text_font_ref = find_font(s, e.text_font);
        e.text_align = align_from_flags(e.text_center);
        resolve_style(e);
    });
    for_each_background(s, [&s](SkinBackground& b) {
        b.picture_ref = find_skin_picture(s, b.picture.view());
        resolve_style(b);
    });
    // The splash is not visited as a background, so its style and its two pictures are resolved
    // here; its pictures are found by slot names equal to its own keys, not by a name read from
    // the file.
    resolve_style(s.SplashScreen);
    s.SplashScreen.picture_ref = find_skin_picture(s, "SplashScreen.picture");
    s.SplashScreen.picture_add_ref = find_skin_picture(s, "SplashScreen.picture_add");
    // Only the two contact rows carry a second font and alignment, for the phone line.
    s.Contact.phone_font_ref = find_font(s, s.Contact.phone_font);
    s.SelectedContact.phone_font_ref = find_font(s, s.SelectedContact.phone_font);
    s.Contact.phone_align = align_from_flags(s.Contact.phone_center);
    s.SelectedContact.phone_align = align_from_flags(s.SelectedContact.phone_center);
}

// Style bytes are reached through the table rather than the records so that the log can name the
// key. The address a key writes to tells a background from an element, and only keys the file
// actually gave are checked, so defaults are never reported.
void report_unknown_styles(SkinData& s, const ParamTable& table, Log& log) {
    // The splash style is checked against the background limit; it is added here because
    // for_each_background leaves it out.
    std::vector<const uint8_t*> backgrounds{&s.SplashScreen.style};
    for_each_background(s, [&backgrounds](SkinBackground& b) { backgrounds.push_back(&b.style); });
    for (const ParamEntry& entry : table.entries()) {
        const auto* style = std::get_if<uint8_t*>(&entry.destination);
        // Both a byte destination and a name ending in ".style" are required; any other byte key
        // is skipped.
        if (!entry.found || !style || !entry.name.view().ends_with(".style")) continue;
        const bool background =
            std::find(backgrounds.begin(), backgrounds.end(), *style) != backgrounds.end();
        const uint8_t code = style_code(**style);
        if (code > (background ? kLastBackgroundStyle : kLastPaintStyle))
            log.write(0, "Unknown skin style %u in %s: not painted", static_cast<unsigned>(code),
                      entry.name.c_str());
    }
}

// Glyphs are released before the font objects are dropped. Re-resolving afterwards sets every
// picture and font pointer to null, because both tables are now empty.
void release_skin_tables(SkinData& s) {
    for (auto& font : s.fonts) release_font_glyphs(*font);
    s.fonts.clear();
    s.pictures.clear();
    resolve_skin_references(s);
}

}  // namespace kelvaro
