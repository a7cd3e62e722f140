/*
 * Runs the actions that open the shell's choosers or ask the user a question, then brings what
 * shows up to date. Each action reads the App's current contact or history entry and changes the
 * contact store through the contact operations. It then redraws through a ScreenContext made after
 * the change. Nothing happens when the contact, the entry or a needed platform service is missing.
 */
#include "app/chooser_actions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/app.h"
#include "app/contact_startup.h"
#include "app/screen_context.h"
#include "contacts/audio_chooser.h"
#include "contacts/contact_operations.h"
#include "contacts/photo_thread.h"
#include "contacts/picture_file.h"
#include "platform/contact_store.h"
#include "platform/shell.h"
#include "screens/info_screen.h"
#include "screens/list_navigation.h"
#include "telephony/history_numbers.h"

namespace kelvaro {

namespace {

// The record of the list with this store identifier; none when it is not listed.
ContactRecord* listed_contact(ContactModel& model, uint32_t store_id) {
    // Walks the whole list from its first record; the first record with this identifier is
    // returned.
    for (ContactRecord* r = model.list.first(); r; r = r->next)
        if (r->store_id == store_id) return r;
    return nullptr;
}

// A number from the call log without any digit (the text of an unknown caller) is no number to
// keep.
bool has_digit(const TextString& number) {
    const std::string_view text = number.view();
    // Only ASCII digits count, so an empty number is rejected too.
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void add_to_existing(App& app, const TextString& number) {
    platform::ContactStore& store = *app.platform.contacts;
    // The identifier of the contact that got the number; 0 when nothing was added, and the list is
    // then left as it is.
    const uint32_t id = add_number_to_contact(store, *app.platform.shell, app.language, number);
    if (id == 0) return;
    // The record is read again wherever it shows, so the number is there in every group.
    ContactRecord* r = listed_contact(app.contacts, id);
    // A contact that is not listed, or whose reload fails, leaves the list without a new layout.
    if (!r || !reload_contact(app.contacts, store, *r, contact_fill_env(app))) return;
    ScreenContext context = screen_context(app);
    lay_out_list(context, true);
}

}  // namespace

void choose_contact_photo(App& app) {
    ContactModel& model = app.contacts;
    ContactRecord* r = model.current;
    platform::ContactStore* store = app.platform.contacts;
    platform::Images* images = app.platform.images;
    if (!r || !store || !images) return;
    std::string path;
    app.main.full_screen_owner = 0;
    // A cancelled chooser, or a file that cannot be read, leaves the stored picture as it was, but
    // the pictures below are still loaded again.
    if (app.platform.shell->choose_file(platform::FileChooser::Pictures, {}, path)) {
        std::vector<uint8_t> bytes;
        if (read_picture_file(path, *images, app.log, bytes)) set_picture(model, *store, bytes);
    }
    app.render.info_photo.reset();
    std::shared_ptr<Picture> picture;
    // With list photos switched off, an empty picture replaces the record's list picture.
    if (app.settings.ContactList_show_photos)
        picture = load_list_picture(list_photo_loader(app), r->store_id);
    replace_list_picture(model, *r, std::move(picture));
    ScreenContext context = screen_context(app);
    refresh_info_photo(context);
}

void choose_contact_ringtone(App& app) {
    ContactRecord* r = app.contacts.current;
    platform::ContactStore* store = app.platform.contacts;
    if (!r || !store) return;
    // The chooser starts from a copy of the current ringtone, and change_ringtone runs with
    // whatever it holds afterwards, chosen or not.
    TextString ringtone = r->ringtone;
    app.main.full_screen_owner = 0;
    choose_audio_file(*app.platform.shell, app.log, ringtone);
    change_ringtone(app.contacts, *store, ringtone);
    ScreenContext context = screen_context(app);
    rebuild_info_texts(context);
}

void store_history_number(App& app) {
    const HistoryNode* entry = app.groups.current_entry;
    platform::ContactStore* store = app.platform.contacts;
    // Only in history mode, with a current entry whose number has a digit and a contact store.
    if (!app.groups.history_mode || !entry || !has_digit(entry->number) || !store) return;
    const TextString number = entry->number;
    const Language& l = app.language;
    const TextString labels[] = {l.History_Create_new_new, l.History_Create_new_existing,
                                 l.History_Create_new_cancel};
    const int answer = question_box(app, l.History_Create_new_title, l.History_Create_new_text,
                                    platform::MessageBoxButtons::YesNoCancel, labels);
    // Yes makes a new contact with the number, No adds it to an existing one, and Cancel or any
    // other result does nothing.
    if (answer == platform::kResultYes) {
        if (new_contact(app.contacts, *store, contact_fill_env(app), number)) {
            ScreenContext context = screen_context(app);
            lay_out_list(context, true);
        }
    } else if (answer == platform::kResultNo) {
        add_to_existing(app, number);
    }
}

}  // namespace kelvaro
