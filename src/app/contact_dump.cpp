/*
 * Writes parts of the App's state as JSON members through a JsonWriter. Each function writes a key
 * followed by its value, so the caller must have an object open. dump_current_contact writes the
 * current contact, or null when there is none. dump_photos_loaded writes one flag. dump_contacts
 * writes every listed record in list order, holding the contact model's lock for the whole walk.
 */
#include "app/contact_dump.h"

#include "app/app.h"
#include "app/contact_startup.h"
#include "app/json_writer.h"
#include "contacts/record_fill.h"

namespace kelvaro {

namespace {

// Writes the texts as a JSON array of strings in their order; an empty list gives an empty array.
void text_list(JsonWriter& json, const TextList& texts) {
    json.begin_array();
    for (std::string_view t : texts) json.value(t);
    json.end_array();
}

}  // namespace

void dump_current_contact(JsonWriter& json, const App& app) {
    json.key("current");
    const ContactRecord* r = app.contacts.current;
    if (!r) {
        json.null();
        return;
    }
    json.begin_object();
    json.key("id").value(r->store_id);
    json.key("list_text").value(std::string(r->list_text.view()));
    json.key("phone").value(
        r->has_current_phone() ? std::string(r->phones()[r->current_phone].number) : std::string());
    json.end_object();
}

void dump_photos_loaded(JsonWriter& json, const App& app) {
    // The flag is read atomically, since the photo thread can change it.
    json.key("photos_loaded").value(app.contacts.photos_loaded.load());
}

void dump_contacts(JsonWriter& json, const App& app) {
    std::lock_guard hold(app.contacts.lock);
    json.key("contacts").begin_object();
    json.key("count").value(app.contacts.list.size());
    json.key("records").begin_array();
    // Built once for the whole loop; only its templates are used here, for the shown phone text.
    const FillEnv fill = contact_fill_env(app);
    const std::string_view phone_format = app.settings.Contact_phone_format.view();
    for (const ContactRecord* r = app.contacts.list.first(); r; r = r->next) {
        json.begin_object();
        json.key("id").value(r->store_id);
        json.key("list_text").value(std::string(r->list_text.view()));
        // The phone text as the list shows it, made with Contact_phone_format.
        json.key("phone_text").value(shown_phone_text(*r, phone_format, fill.templates).str());
        json.key("letter").value(std::string(r->letter.view()));
        json.key("favourite").value(r->favourite != 0);
        json.key("visible").value(r->visible != 0);
        json.key("head").value(r->head != 0);
        json.key("has_list_picture").value(r->list_picture != nullptr);
        json.key("categories");
        text_list(json, r->categories());
        json.key("ringtone").value(std::string(r->ringtone.view()));
        json.key("current_phone").value(r->current_phone);
        json.key("preferred_phone").value(r->preferred_phone);
        json.key("phones").begin_array();
        for (const PhoneEntry& p : r->phones()) {
            json.begin_object();
            // The kind is written as its integer value.
            json.key("kind").value(static_cast<int>(p.kind));
            json.key("number").value(std::string(p.number));
            // A phone counts as the default when its property is negative.
            json.key("default").value(p.property < 0);
            json.end_object();
        }
        json.end_array();
        json.key("emails");
        text_list(json, r->emails());
        json.end_object();
    }
    json.end_array();
    json.end_object();
}

}  // namespace kelvaro
