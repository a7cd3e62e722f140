/*
 * Carries out the contact and info-menu actions: calls, messages, maps, edits, deletes,
 * favourites, photos and ringtones on the current contact. info_menu_action handles the message
 * and map items itself and turns the others into a ContactAction for contact_action. After a call,
 * or a message that started, the program closes or hides and goes back to the list. After a store
 * change, the list and info texts are rebuilt through a new ScreenContext. question_box and
 * confirm are the shared way of asking the user.
 */
#include "app/actions.h"

#include <optional>

#include "app/app.h"
#include "app/chooser_actions.h"
#include "app/contact_startup.h"
#include "app/screen_context.h"
#include "contacts/contact_operations.h"
#include "platform/contact_store.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "render/image_fit.h"
#include "screens/info_screen.h"
#include "screens/list_navigation.h"
#include "telephony/dial.h"
#include "telephony/open_address.h"
#include "telephony/send_message.h"

namespace kelvaro {

namespace {

// The contact action behind each info-menu item that does not send a message.
std::optional<ContactAction> info_menu_contact_action(InfoMenuItem item) {
    // The message and map items, and any other item, give no action; info_menu_action handles the
    // message and map items before it gets here.
    switch (item) {
        case InfoMenuItem::Edit:
            return ContactAction::Edit;
        case InfoMenuItem::Delete:
            return ContactAction::Delete;
        case InfoMenuItem::FullInfo:
            return ContactAction::FullInfo;
        case InfoMenuItem::ChangePhoto:
            return ContactAction::ChangePhoto;
        case InfoMenuItem::DeletePhoto:
            return ContactAction::DeletePhoto;
        case InfoMenuItem::SetDefault:
            return ContactAction::SetDefault;
        case InfoMenuItem::Favourite:
            return ContactAction::Favourite;
        case InfoMenuItem::Ringtone:
            return ContactAction::Ringtone;
        default:
            return std::nullopt;
    }
}

// The number a call goes to: the current contact's current phone, or in the history a number
// that belongs to nobody.
TextString number_to_call(const App& app) {
    const ContactRecord* r = app.contacts.current;
    // A contact with a current phone wins over the history row.
    if (r && r->has_current_phone()) return r->phones()[r->current_phone].number;
    const HistoryNode* entry = app.groups.current_entry;
    // A history number counts only when its contact has store identifier 0. Otherwise the result
    // is empty, and call dials nothing.
    if (app.groups.history_mode && entry && entry->contact && entry->contact->store_id == 0)
        return entry->number;
    return {};
}

void call(App& app) {
    const TextString number = number_to_call(app);
    // Even with nothing dialled, contact_action still runs after_outgoing_action for Call.
    if (number.empty()) return;
    dial_request(app.platform.phone, number);
}

// Tells the user why a program was not started; true when it started.
bool tell_result(App& app, SendResult result, const TextString& title, const TextString& path) {
    // The current contact is read only for BadAddress, whose text ends with that contact's first
    // e-mail address.
    const ContactRecord* r = app.contacts.current;
    const Language& l = app.language;
    TextString text;
    switch (result) {
        case SendResult::Started:
            return true;
        case SendResult::Nothing:
            // Nothing gives false without any box.
            return false;
        case SendResult::NoAddress:
            text = l.Send_no_email;
            break;
        case SendResult::BadAddress:
            text = l.Send_bad_email;
            text.append(" ");
            text.append(TextString(r->emails()[0]));
            break;
        case SendResult::OptionText:
            text = l.Send_option_text;
            break;
        case SendResult::CannotStart:
            text = l.Send_cannot_start;
            text.append(" ");
            text.append(path);
            break;
    }
    // Every failure that has a text gets a box with only an Ok button, and false.
    question_box(app, title, text, platform::MessageBoxButtons::Ok);
    return false;
}

// Starts the message program; the user is told why when it was not started. True when it
// started.
bool send(App& app, MessageKind kind) {
    const ScreenContext context = screen_context(app);
    const SendResult result =
        send_message(kind, app.contacts.current, app.settings, context.templates,
                     MessageServices{app.platform.shell, &app.log});
    const Settings& s = app.settings;
    // For CannotStart, the path shown follows the kind: the SMS or MMS program path, else the
    // e-mail one.
    return tell_result(app, result, app.language.Send_title,
                       kind == MessageKind::Sms   ? s.Send_SMS_application_path
                       : kind == MessageKind::Mms ? s.Send_MMS_application_path
                                                  : s.Send_EMAIL_application_path);
}

// Shows one of the current contact's addresses on a map.
void show_on_map(App& app, platform::AddressKind kind) {
    const SendResult result = open_address(app.contacts.current, kind, app.settings,
                                           MessageServices{app.platform.shell, &app.log});
    // The menu offers only the addresses the contact has.
    if (result == SendResult::NoAddress) return;
    // Any other failure is reported under the map title; a started map gives true, which is not
    // used here.
    tell_result(app, result, app.language.Map_title, app.settings.Map_application_path);
}

// After a call, a message or a mail the phone's application takes over: the program closes, or
// hides and comes back on the contact list where the user was: the same group, the same
// contact current, the same scroll.
void after_outgoing_action(App& app) {
    // The info photo is dropped on both paths.
    app.render.info_photo.reset();
    if (app.settings.Close_after_operation) {
        // The close is posted, not sent, so the program closes after this handler returns.
        app.platform.window->post_message(platform::kMsgClose, 0, 0);
        return;
    }
    hide_window(app);
    ScreenContext context = screen_context(app);
    show_list(context);
}

// An edit can change the list row, the info texts and the photo, so all of them are rebuilt and
// the info photo is loaded again.
void after_edit(App& app) {
    ScreenContext context = screen_context(app);
    lay_out_list(context, true);
    rebuild_info_texts(context);
    app.render.info_photo.reset();
    refresh_info_photo(context);
}

void delete_current(App& app) {
    platform::ContactStore& store = *app.platform.contacts;
    // A declined confirmation or a failed delete leaves the screens as they were.
    if (!delete_contact(app.contacts, store, app.language, confirm(app))) return;
    ScreenContext context = screen_context(app);
    if (app.groups.history_mode) {
        GroupContext groups = group_context(context);
        // In history mode, the group moves to all contacts before the program goes back to the
        // list.
        choose_group_kind(groups, kGroupAll, true);
    } else {
        lay_out_list(context, true);
    }
    back_to_list(context);
}

void toggle_favourite_of_current(App& app) {
    if (!toggle_favourite(app.contacts, *app.platform.contacts, app.language)) return;
    ScreenContext context = screen_context(app);
    // Only the favourites group changes its members when a favourite is toggled, so only that list
    // is laid out again.
    if (app.groups.kind == kGroupFavourites) lay_out_list(context, true);
    // Both first info blocks are cleared so that rebuild_info_texts makes them again.
    app.screens.info.block[0] = app.screens.info.block[1] = InfoBlock{};
    rebuild_info_texts(context);
}

void full_info(App& app) {
    const ContactRecord* r = app.contacts.current;
    platform::ContactStore* store = app.platform.contacts;
    // The store must open before the contact's card can show.
    if (!r || !store || !store->open()) return;
    store->show_card(r->store_id);
}

}  // namespace

int question_box(App& app, const TextString& caption, const TextString& text,
                 platform::MessageBoxButtons buttons, std::span<const TextString> labels) {
    // The full-screen owner is cleared before the box shows.
    app.main.full_screen_owner = 0;
    std::vector<std::string> names;
    // Each label is passed as a std::string; callers compare the shell's result with kResultYes or
    // kResultNo.
    for (const TextString& label : labels) names.push_back(label.str());
    return app.platform.shell->message_box(caption.str(), text.str(), buttons, names);
}

ConfirmQuestion confirm(App& app) {
    // The callback keeps a reference to the App, so it must not outlive it. Its arguments come
    // text first and are passed to question_box caption first. Yes gives 1, and any other answer
    // 0.
    return [&app](const TextString& text, const TextString& caption) {
        return question_box(app, caption, text, platform::MessageBoxButtons::YesNo) ==
                       platform::kResultYes
                   ? 1
                   : 0;
    };
}

void AppActions::contact_action(ContactAction action) {
    App& app = app_;
    ContactModel& model = app.contacts;
    platform::ContactStore* store = app.platform.contacts;
    const ContactRecord* r = model.current;
    // Read before the switch, from the current contact as it stands when the action starts.
    const bool has_phone = r && r->has_current_phone();
    switch (action) {
        case ContactAction::Call:
            call(app);
            break;
        case ContactAction::Sms:
        case ContactAction::Mms:
        case ContactAction::Email: {
            const MessageKind kind = action == ContactAction::Sms   ? MessageKind::Sms
                                     : action == ContactAction::Mms ? MessageKind::Mms
                                                                    : MessageKind::Email;
            // A message that was not started leaves the program where it was.
            if (!send(app, kind)) return;
            break;
        }
        case ContactAction::SetDefault:
            // A default is set only when the contact has a current phone.
            if (has_phone && store) set_default_phone(model, *store);
            break;
        case ContactAction::NewContact:
            // A new contact from the menu starts with no number.
            if (store && new_contact(model, *store, contact_fill_env(app), TextString())) {
                ScreenContext context = screen_context(app);
                lay_out_list(context, true);
            }
            break;
        case ContactAction::Delete:
            if (store) delete_current(app);
            break;
        case ContactAction::DeletePhoto:
            // Deleting a photo is offered only while an info photo is loaded; after a delete the
            // info photo is dropped.
            if (app.render.info_photo && store &&
                delete_picture(model, *store, app.language, confirm(app)))
                app.render.info_photo.reset();
            break;
        case ContactAction::ChangePhoto:
            choose_contact_photo(app);
            break;
        case ContactAction::FullInfo:
            full_info(app);
            break;
        case ContactAction::Edit:
            if (store && edit_contact(model, *store, contact_fill_env(app))) after_edit(app);
            break;
        case ContactAction::Favourite:
            if (store) toggle_favourite_of_current(app);
            break;
        case ContactAction::Ringtone:
            choose_contact_ringtone(app);
            break;
        case ContactAction::Back: {
            ScreenContext context = screen_context(app);
            back_to_list(context);
            break;
        }
        default:
            break;
    }
    // A Call always gets here, even with nothing dialled. A message gets here only when it
    // started, because a failed send returns earlier.
    if (action == ContactAction::Call || action == ContactAction::Sms ||
        action == ContactAction::Mms || action == ContactAction::Email)
        after_outgoing_action(app);
}

// Unlike the ContactAction sends, these sends and maps return without after_outgoing_action, so
// the program stays where it is.
void AppActions::info_menu_action(InfoMenuItem item) {
    switch (item) {
        case InfoMenuItem::Sms:
            send(app_, MessageKind::Sms);
            return;
        case InfoMenuItem::Mms:
            send(app_, MessageKind::Mms);
            return;
        case InfoMenuItem::Email:
            send(app_, MessageKind::Email);
            return;
        case InfoMenuItem::MapHome:
            show_on_map(app_, platform::kAddressHome);
            return;
        case InfoMenuItem::MapWork:
            show_on_map(app_, platform::kAddressWork);
            return;
        case InfoMenuItem::MapOther:
            show_on_map(app_, platform::kAddressOther);
            return;
        default:
            break;
    }
    if (const auto action = info_menu_contact_action(item)) contact_action(*action);
}

std::unique_ptr<Picture> AppActions::contact_photo(const ContactRecord& contact, int32_t w,
                                                   int32_t h, bool cut) {
    platform::ContactStore* store = app_.platform.contacts;
    // A missing store or image service, or a size under 1 by 1, gives no picture.
    if (!store || !app_.platform.images || w < 1 || h < 1) return nullptr;
    std::vector<uint8_t> bytes;
    // A contact without a stored picture, or with an empty one, gives no picture.
    if (!store->read_picture(contact.store_id, bytes) || bytes.empty()) return nullptr;
    // The photo is made to fit the back surface, with the colour fix from the settings; cut is
    // passed on as given.
    return load_photo(*app_.platform.images, bytes, app_.render.back, w, h, cut,
                      app_.settings.Photo_color_fix);
}

}  // namespace kelvaro
