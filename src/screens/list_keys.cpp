#include "config/settings.h"
#include "contacts/contact_model.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/search_keys.h"
#include "screens/selector.h"

namespace kelvaro {

namespace {

// The list's keys share the actions of its buttons and main menu.
void list_action(ScreenContext& c, ListAction action) {
    if (c.actions) c.actions->list_action(action);
}

void menu_action(ScreenContext& c, MainMenuItem item) {
    if (c.actions) c.actions->main_menu_action(item);
}

// The search keypad's keys: the digits, even with the keypad hidden, and the clear and mode keys.
bool search_key_up(ScreenContext& c, uint32_t key) {
    const Settings& s = c.settings;
    if (key >= platform::kKeyDigit0 && key <= platform::kKeyDigit9) {
        press_search_key(c, static_cast<int32_t>(key - platform::kKeyDigit0));
    } else if (bound_to(s.ContactList_keyboard_key_clear_char, key)) {
        press_search_key(c, kKeyClear);
    } else if (bound_to(s.ContactList_keyboard_key_select_mode, key)) {
        press_search_key(c, kKeyMode);
    } else if (bound_to(s.ContactList_key_show_keyboard, key)) {
        c.touch().clear_pressed();
        c.screens.list.keypad_shown = !c.screens.list.keypad_shown;
    } else {
        return false;
    }
    return true;
}

// Leaving the list: closing, hiding, the contact's information, the selectors and the menu.
bool leave_key_up(ScreenContext& c, uint32_t key) {
    const Settings& s = c.settings;
    if (bound_to(s.ContactList_key_close, key)) {
        menu_action(c, MainMenuItem::Close);
    } else if (bound_to(s.ContactList_key_minimize, key)) {
        menu_action(c, MainMenuItem::Minimize);
    } else if (bound_to(s.ContactList_key_contact_info, key)) {
        if (c.contacts.current) list_action(c, ListAction::ContactInfo);
    } else if (bound_to(s.ContactList_key_grp_select, key)) {
        open_group_selector(c, s.Categories_by_default != 0, true);
    } else if (bound_to(s.ContactList_key_abc_select, key)) {
        if (!c.groups.history_mode) open_letter_selector(c);
    } else if (bound_to(s.ContactList_key_main_menu, key)) {
        open_main_menu(c, false);
    } else if (bound_to(s.ContactList_key_history, key)) {
        list_action(c, ListAction::History);
    } else if (bound_to(s.ContactList_key_favourites, key)) {
        list_action(c, ListAction::Favourites);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool list_key_up(ScreenContext& c, uint32_t key) {
    const Settings& s = c.settings;
    // A "+" held in by this key has been typed; its release types nothing after it.
    if (key == platform::kKeyPlus) c.groups.search.plus = 0;
    // Back while a search filters the list drops the search; the next Back does what it does.
    if (c.groups.kind >= kGroupSearchName &&
        (bound_to(s.Windows_key_back, key) || bound_to(s.ContactList_key_minimize, key))) {
        drop_search(c);
        return true;
    }
    const ContactKeys keys{s.ContactList_key_call_phone, s.ContactList_key_send_sms,
                           s.ContactList_key_send_mms, s.ContactList_key_send_email,
                           s.ContactList_key_change_phone};
    return search_key_up(c, key) || contact_key_up(c, key, keys) || leave_key_up(c, key);
}

}  // namespace kelvaro
