#include "app/actions.h"

#include "app/app.h"
#include "app/orientation.h"
#include "app/screen_context.h"
#include "platform/window.h"
#include "screens/list_navigation.h"
#include "telephony/dial.h"

namespace kelvaro {

namespace {

// The number a call goes to: the current contact's current phone, or in the history a number
// that belongs to nobody.
TextString number_to_call(const App& app) {
    const ContactRecord* r = app.contacts.current;
    if (r && r->has_current_phone()) return r->phones[r->current_phone].number;
    const HistoryNode* entry = app.groups.current_entry;
    if (app.groups.history_mode && entry && entry->contact && entry->contact->store_id == 0)
        return entry->number;
    return {};
}

// After a call, a message or a mail the phone's application takes over: the program closes, or
// hides and comes back on the contact list.
void after_outgoing_action(App& app) {
    app.render.info_photo.reset();
    if (app.settings.Close_after_operation) {
        app.platform.window->post_message(platform::kMsgClose, 0, 0);
        return;
    }
    hide_program(app);
    ScreenContext context = screen_context(app);
    show_list(context);
}

}  // namespace

void hide_program(App& app) {
    restore_orientation(app);
    app.platform.window->show_window(platform::kShowHide);
    app.screens.list.keypad_shown = 0;
    ScreenContext context = screen_context(app);
    open_start_window(context);
}

void AppActions::contact_action(int code) {
    if (code != kContactCall) return;
    const TextString number = number_to_call(app_);
    if (!number.empty()) {
        dial_request(app_.platform.phone, *app_.platform.code_page, number);
        if (app_.settings.Close_after_operation)
            app_.platform.window->post_message(platform::kMsgClose, 0, 0);
    }
    after_outgoing_action(app_);
}

void AppActions::list_action(int code) {
    ScreenContext context = screen_context(app_);
    switch (code) {
        case kListAllContacts:
            select_group_kind(context, kGroupAll, true);
            break;
        case kListFavourites:
            select_group_kind(context, kGroupFavourites, true);
            break;
        case kListKeypad:
            app_.screens.list.keypad_shown = !app_.screens.list.keypad_shown;
            break;
        case kListCall:
        case kListSms:
        case kListMms:
        case kListEmail:
            contact_action(code - kListCall);
            break;
        case kListHistory:
            select_group_kind(context, kGroupHistory, false);
            break;
        default:
            break;
    }
}

}  // namespace kelvaro
