/*
 * Carries out the contact screen's edits against the platform contact store, working on
 * model.current or on a given listed record. Each operation writes to the store first and only
 * then brings the in-memory record in line. Records read again from the store are built in a
 * separate ContactRecord outside the list and swapped in by take_fresh_record under model.lock, so
 * the photo thread never sees a half-filled listed record. Ringtone edits take the category-rule
 * ringtone before the change and pass it, with a store-backed writer, to after_editing.
 */
#include "contacts/contact_operations.h"

#include <array>
#include <memory>
#include <vector>

#include "config/language.h"
#include "config/utf8.h"
#include "contacts/photo_thread.h"
#include "contacts/store_properties.h"
#include "contacts/text_cut.h"
#include "platform/contact_store.h"

namespace kelvaro {

namespace {

using platform::StoreValue;
namespace prop = platform::prop;

// The longest text written to the store.
constexpr size_t kStoreWriteMaxLength = 255;

std::string_view view_of(const TextString& t) {
    return std::string_view(t.c_str(), t.length());
}

// An empty text is marked not present instead of being written as an empty value; anything longer
// is cut by cut_to_characters to kStoreWriteMaxLength.
StoreValue text_value(uint32_t id, const TextString& text) {
    StoreValue v;
    v.id = id;
    v.present = !text.empty();
    v.text = std::string(cut_to_characters(view_of(text), kStoreWriteMaxLength));
    return v;
}

int write_one(platform::ContactStore& store, uint32_t store_id, const StoreValue& value) {
    return store.set_props(store_id, std::span<const StoreValue>(&value, 1));
}

}  // namespace

// The writer holds the store by reference, so the store must outlive every copy of the returned
// function.
RingtoneWriter ringtone_writer(platform::ContactStore& store) {
    return
        [&store](ContactRecord& r, const TextString& path) { return set_ringtone(store, r, path); };
}

// The record must be in model.list. The lock spans unlink, assignment and insert.
// release_from_photo_thread runs first, so that what the photo thread loaded for the old contents
// is dropped.
void take_fresh_record(ContactModel& model, ContactRecord& r, ContactRecord fresh) {
    std::lock_guard hold(model.lock);
    release_from_photo_thread(model, r);
    auto owned = model.list.unlink(&r);
    const uint8_t visible = r.visible, head = r.head;
    const int32_t rows[4] = {r.row_left, r.row_top, r.row_right, r.row_bottom};
    // Unlinking comes before this assignment because moving fresh in also overwrites next and
    // previous. visible, head and the row rectangle are put back, so the old layout stays until
    // the next lay-out.
    r = std::move(fresh);
    r.visible = visible;
    r.head = head;
    r.row_left = rows[0], r.row_top = rows[1], r.row_right = rows[2], r.row_bottom = rows[3];
    model.list.insert(std::move(owned));
}

int read_contact(platform::ContactStore& store, uint32_t store_id, ContactRecord& record,
                 const FillEnv& env) {
    std::vector<StoreValue> values;
    if (!store.get_props(store_id, kContactProperties, values)) return 0;
    return fill_record(record, values, env);
}

// On success the record keeps the path cut to kStoreTextMaxLength. On failure the ringtone is read
// back from the store: an absent value gives an empty text, and if that read fails too the old
// ringtone stays. The result is 0 either way.
int set_ringtone(platform::ContactStore& store, ContactRecord& r, const TextString& path) {
    if (write_one(store, r.store_id, text_value(prop::kRingtone, path))) {
        r.ringtone = cut_text(view_of(path), kStoreTextMaxLength);
        return 1;
    }
    const std::array<uint32_t, 1> ids = {prop::kRingtone};
    std::vector<StoreValue> values;
    if (store.get_props(r.store_id, ids, values))
        r.ringtone =
            values[0].present ? cut_text(values[0].text, kStoreTextMaxLength) : TextString();
    return 0;
}

// rule_ringtone is taken before the write, so after_editing gets the category ringtone as it was
// before the change.
int change_ringtone(ContactModel& model, platform::ContactStore& store,
                    const TextString& ringtone) {
    ContactRecord* r = model.current;
    if (!r) return 0;
    const TextString remembered = rule_ringtone(*r, model.ringtone_rules);
    const int written = set_ringtone(store, *r, ringtone);
    after_editing(*r, remembered, model.ringtone_rules, ringtone_writer(store));
    return written;
}

// Null when create_and_edit fails, gives identifier 0, or the new item cannot be read. The record
// is completed before the lock is taken, since no other thread can reach it until insert.
ContactRecord* new_contact(ContactModel& model, platform::ContactStore& store, const FillEnv& env,
                           const TextString& number) {
    std::vector<StoreValue> initial;
    if (!number.empty()) initial.push_back(text_value(prop::kMobile, number));
    uint32_t store_id = 0;
    if (!store.create_and_edit(initial, store_id) || store_id == 0) return nullptr;
    auto record = std::make_unique<ContactRecord>();
    if (!read_contact(store, store_id, *record, env)) return nullptr;
    apply_category_ringtones(*record, false, model.ringtone_rules, ringtone_writer(store));
    format_record(*record, env);
    std::lock_guard hold(model.lock);
    return model.list.insert(std::move(record));
}

// The placeholder (identifier 0) is never edited. The contact is read again whatever the editor
// did; a failed read returns 0 and leaves the listed record unchanged.
int edit_contact(ContactModel& model, platform::ContactStore& store, const FillEnv& env) {
    ContactRecord* r = model.current;
    if (!r || r->store_id == 0 || !store.open()) return 0;
    store.edit(r->store_id);
    const TextString remembered = rule_ringtone(*r, model.ringtone_rules);
    // A contact removed from the store meanwhile keeps its record as it was. The fresh copy is
    // read and completed outside the list.
    ContactRecord fresh;
    if (!read_contact(store, r->store_id, fresh, env)) return 0;
    after_editing(fresh, remembered, model.ringtone_rules, ringtone_writer(store));
    format_record(fresh, env);
    take_fresh_record(model, *r, std::move(fresh));
    return 1;
}

int reload_contact(ContactModel& model, platform::ContactStore& store, ContactRecord& record,
                   const FillEnv& env) {
    ContactRecord fresh;
    if (!read_contact(store, record.store_id, fresh, env)) return 0;
    format_record(fresh, env);
    take_fresh_record(model, record, std::move(fresh));
    return 1;
}

int delete_contact(ContactModel& model, platform::ContactStore& store, const Language& language,
                   const ConfirmQuestion& confirm) {
    ContactRecord* r = model.current;
    if (!r) return 0;
    // The question names the contact it deletes.
    TextString question = language.Commit_delete_contact;
    if (!r->list_text.empty()) {
        question.append("\n\n");
        question.append(r->list_text);
    }
    if (confirm(question, language.Commit_delete_contact_title) != 1) return 0;
    if (!store.open() || !store.delete_item(r->store_id)) return 0;
    {
        // The record is released and unlinked under the lock, and whatever unlink hands back is
        // discarded while the lock is still held. model.current is cleared afterwards so that it
        // no longer points at the removed record.
        std::lock_guard hold(model.lock);
        release_from_photo_thread(model, *r);
        model.list.unlink(r);
    }
    model.current = nullptr;
    return 1;
}

int set_default_phone(ContactModel& model, platform::ContactStore& store) {
    ContactRecord* r = model.current;
    if (!r || !r->has_current_phone()) return 0;
    const PhoneEntry phone = r->phones()[r->current_phone];
    // A negative property already marks the default number, and 0 names no store property; neither
    // is written.
    if (phone.property <= 0) return 0;
    StoreValue v;
    v.id = prop::kDefaultNumber;
    v.present = true;
    v.number = static_cast<uint32_t>(phone.property);
    if (!write_one(store, r->store_id, v)) return 0;
    // Only the current phone stays the default.
    for (int32_t i = 0; i < r->phone_count(); ++i) {
        int32_t property = r->phones()[i].property;
        if (property < 0) property = -property;
        r->details.set_phone_property(i, i == r->current_phone ? -property : property);
    }
    return 1;
}

int toggle_favourite(ContactModel& model, platform::ContactStore& store, const Language& language) {
    ContactRecord* r = model.current;
    if (!r) return 0;
    const TextString& favourites = language.Group_favourites;
    // These are views into the record's own buffer. set_list may still take them, because assign
    // builds the new buffer before it releases the old one.
    std::vector<std::string_view> categories;
    const uint8_t was = favourite_of(r->categories(), favourites);
    for (std::string_view c : r->categories())
        if (!was || !text_equal(c, view_of(favourites))) categories.push_back(c);
    if (!was) categories.push_back(view_of(favourites));
    std::string joined;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (i) joined += ',';
        joined += categories[i];
    }
    if (!write_one(store, r->store_id, text_value(prop::kCategories, TextString(joined)))) return 0;
    r->details.set_list(kCategoryList, std::move(categories));
    r->favourite = was ? 0 : 1;
    after_editing(*r, rule_ringtone(*r, model.ringtone_rules), model.ringtone_rules,
                  ringtone_writer(store));
    return 1;
}

int delete_picture(ContactModel& model, platform::ContactStore& store, const Language& language,
                   const ConfirmQuestion& confirm) {
    ContactRecord* r = model.current;
    if (!r) return 0;
    if (confirm(language.Commit_delete_photo, language.Commit_delete_photo_title) != 1) return 0;
    if (!store.open() || !store.write_picture(r->store_id, {})) return 0;
    // This runs only after the store took the empty picture. It drops the list picture and stops
    // the photo thread from restoring it.
    replace_list_picture(model, *r, nullptr);
    return 1;
}

// Only the store changes here; the list picture is left as it is. Returns 0 with no current
// record, no bytes, or a store that cannot be opened or written.
int set_picture(ContactModel& model, platform::ContactStore& store,
                std::span<const uint8_t> bytes) {
    ContactRecord* r = model.current;
    return r && !bytes.empty() && store.open() && store.write_picture(r->store_id, bytes);
}

void replace_list_picture(ContactModel& model, ContactRecord& record,
                          std::shared_ptr<Picture> picture) {
    std::lock_guard hold(model.lock);
    // The photo thread may hold the old picture already decoded: it must not bring it back.
    release_from_photo_thread(model, record);
    record.list_picture = std::move(picture);
}

TextString read_notes_line(platform::ContactStore& store, uint32_t store_id) {
    const std::array<uint32_t, 1> ids = {prop::kNotes};
    std::vector<StoreValue> values;
    if (!store.get_props(store_id, ids, values) || !values[0].present) return TextString();
    std::string_view notes = cut_to_characters(values[0].text, kStoreTextMaxLength);
    // The notes are cut first, then ended at the first CR or LF, so "a\r\nb" gives "a".
    return TextString(notes.substr(0, notes.find_first_of("\r\n")));
}

}  // namespace kelvaro
