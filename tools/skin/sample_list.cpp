#include "sample_list.h"

#include <iterator>
#include <memory>

#include "render/render_state.h"
#include "screens/list_navigation.h"
#include "screens/list_screen.h"
#include "skin/skin_data.h"

namespace kelvaro::skin_tool {

namespace {

struct SampleRow {
    const char* name;
    const char* phone;
    bool default_number;
    bool favourite;
};

// Cyrillic samples are Windows-1251, as the program's texts are.
const SampleRow kRows[] = {
    {"Anna Abbott", "+44 20 7946 0101 (Mobile)", true, true},
    {"Andrew Baker", "+1 555 0142 (Mobile)", false, false},
    {"bella chen", "+49 30 901820 (Work)", true, true},
    {"Boris Novak", "+420 2 2481 0000 (Work)", false, false},
    {"Carlos Diaz", "+34 91 123 4567 (Home)", false, true},
    {"Chloe Evans", "+61 2 9374 4000 (Mobile)", true, false},
    {"Daniel Fox", "+1 202 555 0199 (Car)", false, true},
    {"Анна Петрова", "+7 495 123-45-67 (Mobile)", true, true},
    {"Ёлкин Игорь", "+7 812 765-43-21 (Home)", false, false},
};

}  // namespace

SampleList::SampleList(RenderState& render, SkinData& skin, const DrawingArea& area)
    : render_(render), skin_(skin), area_(area) {
    language_.Group_favourites = "Favourites";
    language_.Group_name = "Name";
    // The list fills the space between the skin's top and bottom buttons.
    settings_.ContactList_top_space =
        static_cast<uint32_t>(skin.ContactList_abc_select_button.rect.bottom + 1);
    settings_.ContactList_bottom_space =
        static_cast<uint32_t>(area.h - skin.ContactList_button[0].rect.top);
    settings_.ContactList_show_photos = 1;
    for (const SampleRow& row : kRows) {
        auto r = std::make_unique<ContactRecord>();
        r->store_id = static_cast<uint32_t>(contacts_.list.size() + 1);
        r->list_text = row.name;
        r->letter = letter_of(r->list_text);
        r->phone_text = row.phone;
        r->details.set_phones({PhoneEntry{0, row.default_number ? -0x0096001F : 0x0096001F, "1"}});
        if (row.favourite) r->details.set_list(kCategoryList, {"Favourites"});
        contacts_.list.insert(std::move(r));
    }
    groups_.cursor.walk_list(&contacts_.list);
    screens_.state = ScreenState::List;
}

ScreenContext SampleList::context() {
    return ScreenContext(settings_, language_, skin_, render_, area_, contacts_, groups_, screens_,
                         timers_, log_);
}

void SampleList::draw(bool favourites, int pressed_key) {
    ScreenContext c = context();
    select_group_kind(c, favourites ? kGroupFavourites : kGroupAll, false);
    contacts_.current = contacts_.list.first()->next;
    lay_out_list(c, true);
    screens_.list.keypad_shown = pressed_key >= 0;
    screens_.touch.pressed_key = pressed_key;
    draw_list(c, render_.back);
}

}  // namespace kelvaro::skin_tool
