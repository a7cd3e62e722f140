/*
 * Builds, draws and handles touches for the contact information menu and the main menu, which
 * share one code path. A MenuLook gathers one menu's state, skin pieces, settings and screen
 * state, and look_in_front picks the one matching the current screen state. Opening a menu resets
 * the touch record, prepares the background, points the active scroller at the menu and switches
 * the screen state, then lays out the rows. Touch moves select the row under the finger and drive
 * the scroll strip. A touch up or a key chooses the selected row, leaves the menu and hands the
 * row's code to ScreenActions.
 */
#include <algorithm>

#include "config/drawing_area.h"
#include "config/language.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "render/render_state.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/selector.h"
#include "skin/skin_data.h"
#include "skin/skin_draw.h"

namespace kelvaro {

namespace {

// The skin, settings and opening button of one of the two menus.
struct MenuLook {
    // Refers into c.screens.selector, so handlers change the menu through it even when the
    // MenuLook itself is const.
    MenuState& state;
    const SkinBackground& background;
    const SkinRow& item;
    const SkinElement& sel_item;
    const SkinScrollbar& strip;
    const Rect& button;
    // When nonzero, the touch that opens the menu can also choose a row; when zero, the first lift
    // without a selection only sets touched (see open_menu and menu_touch_up).
    uint8_t one_touch;
    // Passed to strip_move as the divisor of the strip's scroll step.
    int32_t speed_div;
    // The screen state the menu switches to; choose_menu_item uses it to tell the two menus apart.
    ScreenState screen;
};

MenuLook info_look(ScreenContext& c) {
    const SkinData& skin = c.skin;
    return {c.screens.selector.info_menu,
            skin.ContactInfo_menu_background,
            skin.ContactInfo_menu_item,
            skin.ContactInfo_menu_sel_item,
            skin.ContactInfo_menu_scrollbar,
            skin.ContactInfo_menu_button.rect,
            c.settings.One_touch_info_menu_select,
            c.settings.InfoMenuSelect_scroll_speed_div,
            ScreenState::InfoMenu};
}

MenuLook main_look(ScreenContext& c) {
    const SkinData& skin = c.skin;
    return {c.screens.selector.main_menu,
            skin.ContactList_main_menu_background,
            skin.ContactList_main_menu_item,
            skin.ContactList_main_menu_sel_item,
            skin.ContactList_main_menu_scrollbar,
            skin.ContactList_main_menu_button.rect,
            c.settings.One_touch_main_menu_select,
            c.settings.MainMenuSelect_scroll_speed_div,
            ScreenState::MainMenu};
}

// Every state other than InfoMenu gets the main menu's look.
MenuLook look_in_front(ScreenContext& c) {
    return c.screens.state == ScreenState::InfoMenu ? info_look(c) : main_look(c);
}

// Rows stacked from the top, leaving the scroll-bar strip free; an item without text is left
// out.
void lay_out_rows(ScreenContext& c, const MenuLook& look,
                  std::initializer_list<std::pair<const TextString*, uint8_t>> entries) {
    MenuState& menu = look.state;
    // The list is cleared first, so a reopened menu is rebuilt from nothing.
    menu.list.clear();
    const int32_t w = c.area.w;
    const auto strip = static_cast<int32_t>(look.strip.width);
    // Heights and the running top are 64-bit, so the sum cannot overflow before each value is
    // narrowed.
    const auto height = static_cast<int64_t>(look.item.height);
    int64_t top = 0;
    for (const auto& [text, code] : entries) {
        // The same check drops a caption the language leaves empty. Example with item height 40
        // and three entries, the second skipped: rows span 0-39 and 40-79, and content becomes 80.
        if (text->empty()) continue;
        SelectorItem item;
        // With the strip on the left a row spans strip..w-1, otherwise 0..w-strip-1; for w 240 and
        // strip 20 that is 20..239 or 0..219.
        item.left = look.strip.on_left ? strip : 0;
        item.right = look.strip.on_left ? w - 1 : w - strip - 1;
        item.top = static_cast<int32_t>(top);
        item.bottom = static_cast<int32_t>(top + height - 1);
        item.code = code;
        item.text = *text;
        menu.list.items.push_back(std::move(item));
        top += height;
    }
    // The scroll arrows and the strip work only when the rows are taller than the drawing area.
    menu.scroll.content = static_cast<int32_t>(top);
    menu.scrollbar = top > c.area.h;
}

void build_info_menu(ScreenContext& c) {
    const Language& l = c.language;
    const ContactRecord* r = c.contacts.current;
    const bool phone = r && r->has_current_phone();
    // Delete photo needs both a contact and a truthy render.info_photo.
    const bool photo = r && c.render.info_photo;
    const bool email = r && !r->emails().empty();
    // Flags indexed by each address's kind, so a.kind must be below kAddressKindCount.
    bool address[platform::kAddressKindCount] = {};
    if (r)
        for (const PostalAddress& a : r->addresses()) address[a.kind] = true;
    // Entries whose condition fails point at this default-made text instead of their caption.
    const TextString none;
    // The list order is the row order from the top.
    lay_out_rows(c, info_look(c),
                 {{&l.InfoMenu_edit_contact, item_code(InfoMenuItem::Edit)},
                  {&l.InfoMenu_delete_contact, item_code(InfoMenuItem::Delete)},
                  {&l.InfoMenu_change_photo, item_code(InfoMenuItem::ChangePhoto)},
                  {photo ? &l.InfoMenu_delete_photo : &none, item_code(InfoMenuItem::DeletePhoto)},
                  {&l.InfoMenu_full_info, item_code(InfoMenuItem::FullInfo)},
                  {phone ? &l.InfoMenu_send_sms : &none, item_code(InfoMenuItem::Sms)},
                  {phone ? &l.InfoMenu_send_mms : &none, item_code(InfoMenuItem::Mms)},
                  {email ? &l.InfoMenu_send_email : &none, item_code(InfoMenuItem::Email)},
                  {&l.InfoMenu_set_favourite, item_code(InfoMenuItem::Favourite)},
                  {phone ? &l.InfoMenu_set_pref_phone : &none, item_code(InfoMenuItem::SetDefault)},
                  {r ? &l.InfoMenu_change_ringtone : &none, item_code(InfoMenuItem::Ringtone)},
                  {address[platform::kAddressHome] ? &l.InfoMenu_map_home : &none,
                   item_code(InfoMenuItem::MapHome)},
                  {address[platform::kAddressWork] ? &l.InfoMenu_map_work : &none,
                   item_code(InfoMenuItem::MapWork)},
                  {address[platform::kAddressOther] ? &l.InfoMenu_map_other : &none,
                   item_code(InfoMenuItem::MapOther)}});
}

void build_main_menu(ScreenContext& c) {
    const Language& l = c.language;
    // Each of the four rows depends only on its caption, not on the current contact.
    lay_out_rows(c, main_look(c),
                 {{&l.MainMenu_new_contact, item_code(MainMenuItem::NewContact)},
                  {&l.MainMenu_settings, item_code(MainMenuItem::Settings)},
                  {&l.MainMenu_minimize, item_code(MainMenuItem::Minimize)},
                  {&l.MainMenu_close, item_code(MainMenuItem::Close)}});
}

void open_menu(ScreenContext& c, const MenuLook& look, bool from_button) {
    TouchState& t = c.touch();
    t.clear_pressed();
    // From a button with one_touch set, tracking stays 0 until the finger leaves the button
    // (menu_touch_move). Without one_touch, tracking starts at once. When not opened from a
    // button, tracking keeps its value.
    if (from_button) t.tracking = look.one_touch ? 0 : 1;
    // Clearing touched restarts the first-lift rule of menu_touch_up.
    t.touched = 0;
    stop_list_animations(c);
    prepare_selector_background(c, look.background);
    // From here on, drags, flicks and timer scrolls move this menu's scroller.
    c.screens.active_scroll = &look.state.scroll;
    c.screens.state = look.screen;
}

}  // namespace

void open_info_menu(ScreenContext& c, bool from_button) {
    open_menu(c, info_look(c), from_button);
    build_info_menu(c);
}

void open_main_menu(ScreenContext& c, bool from_button) {
    open_menu(c, main_look(c), from_button);
    build_main_menu(c);
}

void draw_menu(ScreenContext& c, Surface& s) {
    const MenuLook look = look_in_front(c);
    const MenuState& menu = look.state;
    draw_selector_background(c, look.background, s);
    const SelectorItem* selected = menu.list.selected_item();
    // The selected row gets the sel_item look and every other row the row's own look. Height and
    // text rectangle come from the row skin.
    draw_selector_rows(c, s, menu.list, menu.scroll.offset, look.item.height, look.item.text_rect,
                       [&](const SelectorItem& item) {
                           return &item == selected ? look.sel_item
                                                    : static_cast<const SkinElement&>(look.item);
                       });
    if (menu.scrollbar) draw_scroll_arrows(c, s, look.strip, look.sel_item.color);
}

// Used for both touch down and touch move. While tracking, the selection is the row under the
// finger, or -1 when there is none.
void menu_touch_move(ScreenContext& c, TouchPoint p) {
    const MenuLook look = look_in_front(c);
    TouchState& t = c.touch();
    if (t.tracking) {
        look.state.list.selected = item_at(look.state.list, look.state.scroll.offset, p);
    } else if (!look.button.contains(p.x, p.y)) {
        t.tracking = 1;  // the selection follows from the next move
    }
    // When the line above has just turned tracking on, this same call still reaches strip_move.
    if (!t.tracking) return;
    // strip_move returns at once when the menu has no scroll bar.
    strip_move(c, p, look.strip, look.state.scrollbar != 0, look.speed_div);
}

void menu_touch_up(ScreenContext& c, TouchPoint) {
    const MenuLook look = look_in_front(c);
    TouchState& t = c.touch();
    // A lift always ends the strip's auto-scroll.
    c.timers.stop(kTimerSelectorScroll);
    t.clear_pressed();
    const SelectorItem* item = look.state.list.selected_item();
    // Only when one_touch is off, no row is selected and this is the first lift does the menu stay
    // open, marked touched. Any later lift chooses, even with nothing selected, which just leaves
    // the menu.
    if (!look.one_touch && !item && !t.touched) {
        t.touched = 1;
        return;
    }
    choose_menu_item(c);
}

void choose_menu_item(ScreenContext& c) {
    const MenuLook look = look_in_front(c);
    const SelectorItem* item = look.state.list.selected_item();
    if (look.screen == ScreenState::InfoMenu) {
        // Both menus leave before the action runs, so a screen state the action sets is not
        // overwritten. The action runs only when a row is selected and actions is set.
        stop_list_animations(c);
        c.screens.state = ScreenState::Info;
        if (item && c.actions) c.actions->info_menu_action(static_cast<InfoMenuItem>(item->code));
    } else {
        show_list(c);
        if (item && c.actions) c.actions->main_menu_action(static_cast<MainMenuItem>(item->code));
    }
}

// The contact information menu and the main menu: a touch down acts as a move.
extern const ScreenClass kMenuScreenClass = {
    .draw = draw_menu,
    .touch_down = menu_touch_move,
    .touch_move = menu_touch_move,
    .touch_up = menu_touch_up,
    .key_down = selector_key_down,
    .key_up = menu_key_up,
};

}  // namespace kelvaro
