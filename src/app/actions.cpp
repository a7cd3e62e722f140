/*
 * Carries out what the screens ask of the App: main menu choices, list actions and dialling, each
 * mapped to a screen, a contact action or a window message. hide_window and hide_program are the
 * two ways the program gives the screen back. hide_program calls hide_window and then opens the
 * start window, so both share one order of steps. Every list action works on a ScreenContext built
 * fresh from the App for that one call.
 */
#include "app/actions.h"

#include "app/app.h"
#include "app/chooser_actions.h"
#include "app/orientation.h"
#include "app/screen_context.h"
#include "app/settings_sheet.h"
#include "platform/window.h"
#include "screens/info_screen.h"
#include "screens/list_navigation.h"
#include "telephony/dial.h"

namespace kelvaro {

namespace {

// The list's ContactInfo action: the information of a contact from the store, or in the call
// history the offer to keep a number that belongs to nobody.
void contact_info(App& app, ScreenContext& context) {
    // No current record, or one with store_id 0, falls through to store_history_number.
    const ContactRecord* r = context.contacts.current;
    if (r && r->store_id != 0) {
        open_info_screen(context);
        return;
    }
    store_history_number(app);
}

}  // namespace

void hide_window(App& app) {
    // A slide still running would put its screen back over the list.
    app.timers.stop(kTimerSlide);
    restore_orientation(app);
    app.platform.window->show_window(platform::kShowHide);
    // The list comes back without its keypad.
    app.screens.list.keypad_shown = 0;
}

void hide_program(App& app) {
    hide_window(app);
    // A fresh context, taken after hide_window has changed the App's state.
    ScreenContext context = screen_context(app);
    open_start_window(context);
}

void AppActions::dial(const TextString& number) {
    dial_request(app_.platform.phone, number);
    // The close is posted, not done, so it runs only after this dial request returns.
    if (app_.settings.Close_after_operation)
        app_.platform.window->post_message(platform::kMsgClose, 0, 0);
}

void AppActions::main_menu_action(MainMenuItem item) {
    switch (item) {
        case MainMenuItem::NewContact:
            contact_action(ContactAction::NewContact);
            break;
        case MainMenuItem::Settings:
            open_settings_sheet(app_);
            break;
        case MainMenuItem::Minimize:
            hide_program(app_);
            break;
        case MainMenuItem::Close:
            app_.platform.window->post_message(platform::kMsgClose, 0, 0);
            break;
        default:
            break;
    }
}

void AppActions::list_action(ListAction action) {
    // Built once before the switch, even for cases that do not use it.
    ScreenContext context = screen_context(app_);
    switch (action) {
        case ListAction::AllContacts:
            select_group_kind(context, kGroupAll, true);
            break;
        case ListAction::Favourites:
            select_group_kind(context, kGroupFavourites, true);
            break;
        case ListAction::Companies:
            open_group_selector(context, false);
            break;
        case ListAction::Categories:
            open_group_selector(context, true);
            break;
        case ListAction::Keypad:
            // Toggles between 0 and 1; any nonzero value becomes 0.
            app_.screens.list.keypad_shown = !app_.screens.list.keypad_shown;
            break;
        case ListAction::Call:
            contact_action(ContactAction::Call);
            break;
        case ListAction::Sms:
            contact_action(ContactAction::Sms);
            break;
        case ListAction::Mms:
            contact_action(ContactAction::Mms);
            break;
        case ListAction::Email:
            contact_action(ContactAction::Email);
            break;
        case ListAction::ContactInfo:
            contact_info(app_, context);
            break;
        case ListAction::History:
            select_group_kind(context, kGroupHistory, false);
            break;
        // Any other action is ignored.
        default:
            break;
    }
}

}  // namespace kelvaro
