/*
 * Builds the group operations' view of the list from skin and settings, and moves the program
 * between the list screen and its letter and group selectors. Each entry point first clears the
 * pressed finger and stops the list's flick and scroll-to timers. It then points the active
 * scroller at the list, letters or groups and sets the screen state. Only after that does it build
 * or lay out through a fresh GroupContext, so group_context reads the new state. open_start_window
 * picks the first screen from Start_window and lays out the whole list before a selector opens
 * over it.
 */
#include "screens/list_navigation.h"

#include <memory>

#include "config/drawing_area.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "screens/screen.h"
#include "skin/skin_data.h"

namespace kelvaro {

namespace {

// Maps 0 and anything above INT32_MAX to 1, so the selectors' cell and item sizes are at least 1:
// 0 gives 1 and 24 gives 24.
int32_t at_least_one(uint32_t value) {
    return value >= 1 && value <= INT32_MAX ? static_cast<int32_t>(value) : 1;
}

// Start_window values.
enum StartWindow : uint8_t {
    // Values outside 1 to 5 reach the default branch of open_start_window, which shows the whole
    // list.
    kStartLetters = 1,
    kStartCategories = 2,
    kStartCompanies = 3,
    kStartFavourites = 4,
    kStartHistory = 5,
};

}  // namespace

// Built anew on each call, so a changed skin, setting or drawing area takes effect at the next
// layout or selector build.
GroupContext group_context(ScreenContext& c) {
    const SkinData& skin = c.skin;
    const Settings& s = c.settings;
    ListMetrics m;
    m.screen_width = c.area.w;
    m.screen_height = c.area.h;
    m.top_space = static_cast<int32_t>(s.ContactList_top_space);
    m.bottom_space = static_cast<int32_t>(s.ContactList_bottom_space);
    m.left = static_cast<int32_t>(skin.ContactList_left);
    m.right = static_cast<int32_t>(skin.ContactList_right);
    m.contact_height = static_cast<int32_t>(skin.Contact.height);
    m.pixels_after = static_cast<int32_t>(skin.Contact.pixels_after);
    m.group_head_height = static_cast<int32_t>(skin.GroupHead.height);
    m.abc_head_height = static_cast<int32_t>(skin.AbcHead.height);
    m.cell_width = at_least_one(skin.AbcSelect_cell.width);
    m.cell_height = at_least_one(skin.AbcSelect_cell.height);
    m.abc_scrollbar_width = static_cast<int32_t>(skin.AbcSelect_scrollbar.width);
    m.abc_scrollbar_on_left = skin.AbcSelect_scrollbar.on_left;
    m.group_item_height = at_least_one(skin.GroupSelect_item.height);
    m.group_scrollbar_width = static_cast<int32_t>(skin.GroupSelect_scrollbar.width);
    m.group_scrollbar_on_left = skin.GroupSelect_scrollbar.on_left;
    m.one_touch_group_select = s.One_touch_group_select != 0;
    // The last field is true only while the list or start-up screen is in front; the selectors set
    // their own state before calling here, so they get false.
    GroupContext groups{
        c.contacts,
        c.groups,
        m,
        c.settings,
        c.language,
        c.templates,
        {},
        c.build_history,
        c.screens.state == ScreenState::List || c.screens.state == ScreenState::StartUp};
    // The search test reads the group as the layout finds it, after the kind has changed.
    groups.search = [&g = c.groups, &language = c.language, &settings = c.settings,
                     collation = c.contacts.list.collation(),
                     matcher = std::make_shared<SearchMatcher>()](ContactRecord& r) {
        // The environment is made per record from the live group state, while the collation is
        // fixed when the context is made; every copy of this function shares one matcher through
        // the shared pointer.
        const SearchEnv env{
            language, settings, g.kind, g.name.view(), g.history_mode != 0, collation};
        return matcher->visible(r, env);
    };
    return groups;
}

int32_t lay_out_list(ScreenContext& c, bool keep_selection) {
    GroupContext groups = group_context(c);
    return lay_out(groups, keep_selection);
}

// On any other screen in front, both timers are left running.
void stop_list_animations(ScreenContext& c) {
    const ScreenState state = c.screens.state;
    if (state == ScreenState::List || state == ScreenState::Groups ||
        state == ScreenState::InfoMenu || state == ScreenState::StartUp) {
        c.timers.stop(kTimerFlick);
        c.timers.stop(kTimerScrollTo);
    }
}

void show_list(ScreenContext& c) {
    c.touch().clear_pressed();
    stop_list_animations(c);
    c.screens.active_scroll = &c.groups.list;
    c.screens.state = ScreenState::List;
}

// choose_group_kind runs before show_list, so its context marks the list as shown only when the
// list or start-up screen was already in front.
void select_group_kind(ScreenContext& c, int8_t kind, bool keep_selection) {
    GroupContext groups = group_context(c);
    choose_group_kind(groups, kind, keep_selection);
    show_list(c);
}

// Tracking and touched are also zeroed, so the letter selector starts with no finger following it;
// the background is prepared before the state changes.
void open_letter_selector(ScreenContext& c) {
    c.touch().clear_pressed();
    stop_list_animations(c);
    c.touch().tracking = 0;
    c.touch().touched = 0;
    prepare_selector_background(c, c.skin.AbcSelect_background);
    c.screens.active_scroll = &c.groups.letters;
    c.screens.state = ScreenState::Letters;
    GroupContext groups = group_context(c);
    build_letter_list(groups);
}

// Writes the choice back to Categories_by_default, so the list's group button and group key open
// the same kind next time.
void open_group_selector(ScreenContext& c, bool by_categories, bool tracking) {
    c.settings.Categories_by_default = by_categories ? 1 : 0;
    c.touch().tracking = tracking ? 1 : 0;
    c.touch().clear_pressed();
    stop_list_animations(c);
    prepare_selector_background(c, c.skin.GroupSelect_background);
    c.screens.active_scroll = &c.groups.groups;
    c.screens.state = ScreenState::Groups;
    GroupContext groups = group_context(c);
    build_group_list(groups);
}

void open_start_window(ScreenContext& c) {
    // Only the exact value 1 keeps the last used contact selected.
    const bool keep = c.settings.Show_last_used_contact == 1;
    // The selectors open over the whole list: it is laid out first, whatever the window.
    const uint8_t window = c.settings.Start_window;
    if (window == kStartLetters || window == kStartCategories || window == kStartCompanies)
        select_group_kind(c, kGroupAll, keep);
    switch (window) {
        case kStartLetters:
            open_letter_selector(c);
            break;
        case kStartCategories:
            open_group_selector(c, true);
            break;
        case kStartCompanies:
            open_group_selector(c, false);
            break;
        case kStartFavourites:
            select_group_kind(c, kGroupFavourites, keep);
            break;
        // History never keeps the last used contact, whatever Show_last_used_contact says.
        case kStartHistory:
            select_group_kind(c, kGroupHistory, false);
            show_list(c);
            break;
        // Any other value, 0 included, shows the whole list.
        default:
            select_group_kind(c, kGroupAll, keep);
            break;
    }
}

}  // namespace kelvaro
