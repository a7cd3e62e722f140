/*
 * Picks the handler set for a numeric screen state. Both menu states share one class, the start-up
 * state only draws the splash, and any unlisted value gets a class with no handlers, whose events
 * are ignored.
 */
#include "contacts/contact_model.h"
#include "render/render_state.h"
#include "screens/caller_id_screen.h"
#include "screens/list_screen.h"
#include "screens/screen.h"
#include "screens/screen_keys.h"
#include "screens/selector.h"
#include "skin/splash.h"

namespace kelvaro {

namespace {

// Draws the skin's splash with the contacts' load progress while they are read.
void draw_start_up(ScreenContext& c, Surface&) {
    draw_splash(c.render, c.skin, c.contacts.load_progress);
}

constexpr ScreenClass kListScreen{draw_list,     list_touch_down, list_touch_move,
                                  list_touch_up, list_key_down,   list_key_up};
constexpr ScreenClass kLetterSelector{draw_letter_selector, letter_touch_down, letter_touch_move,
                                      letter_touch_up,      letter_key_down,   letter_key_up};
constexpr ScreenClass kGroupSelector{draw_group_selector, group_touch_down,  group_touch_move,
                                     group_touch_up,      selector_key_down, group_key_up};
constexpr ScreenClass kInfoScreen{draw_info_screen, info_touch_down, info_touch_move,
                                  info_touch_up,    nullptr,         info_key_up};
// The menu class passes menu_touch_move for touch down as well, so a press already selects the row
// under it.
constexpr ScreenClass kMenu{draw_menu,     menu_touch_move,   menu_touch_move,
                            menu_touch_up, selector_key_down, menu_key_up};
// The caller-ID class leaves the touch down and move handlers null, so only touch up and key up
// reach it.
constexpr ScreenClass kCallerIdScreen{draw_caller_id,  nullptr, nullptr,
                                      caller_touch_up, nullptr, caller_key_up};
// Only a draw handler is set, so the start-up screen ignores input.
constexpr ScreenClass kStartUpScreen{draw_start_up};
constexpr ScreenClass kEmptyScreen{};

}  // namespace

// Both menu states return the same object, so their handlers tell the menus apart through the
// current screen state.
const ScreenClass& screen_class(uint8_t state) {
    switch (state) {
        case kScreenList:
            return kListScreen;
        case kScreenLetters:
            return kLetterSelector;
        case kScreenInfo:
            return kInfoScreen;
        case kScreenGroups:
            return kGroupSelector;
        case kScreenInfoMenu:
        case kScreenMainMenu:
            return kMenu;
        case kScreenCallerId:
            return kCallerIdScreen;
        case kScreenStartUp:
            return kStartUpScreen;
        // Any value not listed, the slide included, gets a class with every handler null.
        default:
            return kEmptyScreen;
    }
}

}  // namespace kelvaro
