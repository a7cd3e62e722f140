#include "config/settings.h"
#include "screens/list_navigation.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/selector.h"

namespace kelvaro {

namespace {

// A selector left by key takes its auto-scroll with it, even while a finger rests in its strip.
bool leave_to_list(ScreenContext& c) {
    c.timers.stop(kTimerSelectorScroll);
    c.timers.stop(kTimerFlick);  // a flick of the letter grid
    show_list(c);
    return true;
}

bool is_back(const ScreenContext& c, uint32_t key) {
    return bound_to(c.settings.Windows_key_back, key);
}

}  // namespace

bool letter_key_up(ScreenContext& c, uint32_t key) {
    if (is_back(c, key)) return leave_to_list(c);
    if (!bound_to(c.settings.AbcSelect_key_select_item, key)) return false;
    c.timers.stop(kTimerSelectorScroll);
    const SelectorItem* cell = c.groups.letter_list.selected_item();
    choose_letter(c, cell ? cell->list_position : -1);
    return true;
}

bool group_key_up(ScreenContext& c, uint32_t key) {
    if (is_back(c, key)) return leave_to_list(c);
    if (!bound_to(c.settings.GroupSelect_key_select_item, key)) return false;
    c.timers.stop(kTimerSelectorScroll);
    // The grouping switch rebuilds the rows in place; any other row is chosen.
    if (c.groups.group_list.selected_item()) choose_group(c);
    return true;
}

bool menu_key_up(ScreenContext& c, uint32_t key) {
    const Settings& s = c.settings;
    const bool info_menu = c.screens.state == ScreenState::InfoMenu;
    if (is_back(c, key)) {
        if (!info_menu) return leave_to_list(c);
        c.timers.stop(kTimerSelectorScroll);
        stop_list_animations(c);
        c.screens.state = ScreenState::Info;
        return true;
    }
    const int32_t select =
        info_menu ? s.ContactInfo_menu_key_select_item : s.ContactList_main_menu_key_select_item;
    if (!bound_to(select, key)) return false;
    c.timers.stop(kTimerSelectorScroll);
    const SelectorView shown = selector_view(c.screens.state, c.screens.selector, c.groups);
    if (shown.list && shown.list->selected_item()) choose_menu_item(c);
    return true;
}

}  // namespace kelvaro
