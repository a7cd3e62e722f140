/*
 * Builds a fixed set of sample contacts together with the program's settings and language, read
 * from the program folder when it has them. Each draw method then opens a screen through the
 * program's own screen functions and draws it onto the render's back surface. All members persist
 * between calls, so every method except draw first calls draw(false, -1), or draw_info, to reset
 * the list beneath it. context() hands out a fresh ScreenContext on each call that refers to these
 * same members.
 */
#include "sample_list.h"

#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

#include "config/param_table.h"
#include "render/render_state.h"
#include "screens/caller_id_screen.h"
#include "screens/info_screen.h"
#include "screens/list_navigation.h"
#include "screens/list_screen.h"
#include "screens/selector.h"
#include "skin/skin_data.h"

namespace kelvaro::skin_tool {

namespace {

// phone is the line the list shows and number the one stored; default_number flips the sign of the
// stored property, and favourite puts the contact in the Favourites category.
struct SampleRow {
    const char* name;
    const char* phone;  // the list's number line
    const char* number;
    uint8_t kind;
    bool default_number;
    bool favourite;
    const char* company;
};

// The rows span Latin and Cyrillic initials, one written in lower case, and each carries exactly
// one number.
const SampleRow kRows[] = {
    {"Anna Abbott", "+44 20 7946 0101 (Mobile)", "+44 20 7946 0101", kPhoneMobile, true, true, ""},
    {"Andrew Baker", "+1 555 0142 (Mobile)", "+1 555 0142", kPhoneMobile, false, false,
     "Northwind Traders"},
    {"bella chen", "+49 30 901820 (Work)", "+49 30 901820", kPhoneBusiness, true, true,
     "Northwind"},
    {"Boris Novak", "+420 2 2481 0000 (Work)", "+420 2 2481 0000", kPhoneBusiness, false, false,
     ""},
    {"Carlos Diaz", "+34 91 123 4567 (Home)", "+34 91 123 4567", kPhoneHome, false, true, ""},
    {"Chloe Evans", "+61 2 9374 4000 (Mobile)", "+61 2 9374 4000", kPhoneMobile, true, false, ""},
    {"Daniel Fox", "+1 202 555 0199 (Car)", "+1 202 555 0199", kPhoneCar, false, true, ""},
    {"Анна Петрова", "+7 495 123-45-67 (Mobile)", "+7 495 123-45-67", kPhoneMobile, true, true, ""},
    {"Ёлкин Игорь", "+7 812 765-43-21 (Home)", "+7 812 765-43-21", kPhoneHome, false, false, ""},
};

// The store's property of a mobile number, negated for the contact's default number.
constexpr int32_t kNumberProperty = 0x0096001F;

// A key=value file of the program folder into its table; nothing when it is missing.
void read_if_there(ParamTable& table, const std::string& path) {
    // The error_code overload makes an unreadable path count as missing instead of throwing; the
    // read's result is not checked.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) table.read(path);
}

}  // namespace

SampleList::SampleList(RenderState& render, SkinData& skin, const DrawingArea& area,
                       const std::string& program_folder, const platform::CodePage* code_page)
    : render_(render), skin_(skin), area_(area) {
    // The table fills settings_ with its defaults first, so a missing Kelvaro.cfg leaves them in
    // place.
    ParamTable settings_table;
    build_settings_table(settings_table, settings_, area);
    read_if_there(settings_table, program_folder + "Kelvaro.cfg");
    ParamTable language_table;
    build_language_table(language_table, language_);
    // The code page is attached before the read so that lang.cfg texts are converted as they are
    // read.
    language_table.code_page = code_page;
    read_if_there(language_table, program_folder + "lang.cfg");
    // These fallbacks apply when lang.cfg is absent or lacks the keys.
    if (language_.Group_favourites.empty()) language_.Group_favourites = "Favourites";
    if (language_.Group_name.empty()) language_.Group_name = "Name";
    // The list fills the space between the skin's top and bottom buttons.
    settings_.ContactList_top_space =
        static_cast<uint32_t>(skin.ContactList_abc_select_button.rect.bottom + 1);
    settings_.ContactList_bottom_space =
        static_cast<uint32_t>(area.h - skin.ContactList_button[0].rect.top);
    settings_.ContactList_show_photos = 1;
    for (const SampleRow& row : kRows) {
        auto r = std::make_unique<ContactRecord>();
        // The size is taken before the insert, so ids run 1, 2, 3 and so on in row order.
        r->store_id = static_cast<uint32_t>(contacts_.list.size() + 1);
        r->list_text = row.name;
        file_under_head(*r, contacts_.list.collation());
        r->phone_text = row.phone;
        r->details.set(kDetailFileAs, row.name);
        r->details.set(kDetailCompany, row.company);
        const int32_t property = row.default_number ? -kNumberProperty : kNumberProperty;
        std::vector<PhoneEntry> phones = {PhoneEntry{row.kind, property, row.number}};
        // Only the first row gets the extra business number, the e-mail, the job title and a
        // replaced company.
        if (r->store_id == 1) {  // the selected contact, whose information the preview shows
            phones.push_back(PhoneEntry{kPhoneBusiness, kNumberProperty + 1, "+44 20 7946 0100"});
            r->details.set_list(kEmailList, {"anna@example.com"});
            r->details.set(kDetailCompany, "Northwind Traders");
            r->details.set(kDetailJobTitle, "Buyer");
        }
        r->details.set_phones(std::move(phones));
        // The category is the fixed text "Favourites", not the language's Group_favourites.
        if (row.favourite) r->details.set_list(kCategoryList, {"Favourites"});
        contacts_.list.insert(std::move(r));
    }
    groups_.cursor.walk_list(&contacts_.list);
    screens_.state = ScreenState::List;
}

// The templates and the call are attached here so that the info and caller-ID screens find them
// through the context.
ScreenContext SampleList::context() {
    ScreenContext c(settings_, language_, skin_, render_, area_, contacts_, groups_, screens_,
                    timers_, log_);
    c.templates.language = &language_;
    c.templates.phone_mask = settings_.Contact_phone_mask.view();
    c.call = &call_;
    return c;
}

void SampleList::draw_screen(ScreenContext& c) {
    kelvaro::draw_screen(c, screens_.state, render_.back);
}

void SampleList::draw(bool favourites, int pressed_key) {
    ScreenContext c = context();
    select_group_kind(c, favourites ? kGroupFavourites : kGroupAll, false);
    contacts_.current = contacts_.list.first()->next;
    lay_out_list(c, true);
    // The keypad shows only for a pressed key of 0 or above; -1 hides it.
    screens_.list.keypad_shown = pressed_key >= 0;
    screens_.touch.pressed_key = pressed_key;
    draw_screen(c);
}

// The list is redrawn first so the selector opens over a fresh list, and a new context is taken
// afterwards to see that state.
void SampleList::draw_letters() {
    draw(false, -1);
    ScreenContext c = context();
    open_letter_selector(c);
    draw_screen(c);
}

void SampleList::draw_groups() {
    draw(false, -1);
    ScreenContext c = context();
    open_group_selector(c, true, false);
    draw_screen(c);
}

void SampleList::draw_main_menu() {
    draw(false, -1);
    ScreenContext c = context();
    open_main_menu(c, false);
    draw_screen(c);
}

void SampleList::draw_info() {
    draw(false, -1);
    ScreenContext c = context();
    // The info screen is reset so nothing from an earlier draw carries over.
    screens_.info = InfoScreen{};
    rebuild_info_texts(c);
    screens_.state = ScreenState::Info;  // as the slide leaves it
    draw_screen(c);
}

void SampleList::draw_info_menu() {
    // The info screen is drawn first so the menu opens over it.
    draw_info();
    ScreenContext c = context();
    open_info_menu(c, false);
    draw_screen(c);
}

void SampleList::draw_caller_id(std::unique_ptr<Picture> photo) {
    draw(false, -1);
    // The call is filled in before the context is taken, so c.call points at it when the screen is
    // entered. Its number matches the third row's, and the photo stays owned by call_ until the
    // next call replaces it.
    call_.marker = 1;
    call_.contact = contacts_.list.first()->next->next;
    call_.number = "+49 30 901820";
    call_.photo = std::move(photo);
    ScreenContext c = context();
    enter_caller_id_screen(c);
    draw_screen(c);
}

}  // namespace kelvaro::skin_tool
