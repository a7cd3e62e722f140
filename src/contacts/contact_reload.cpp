/*
 * Brings the contact list up to date with the store after an outside change. reload_store reads
 * every row into a fresh record without its picture, indexes the rows by store id, then walks a
 * snapshot of the listed records. A record whose id is gone is removed, a record whose stored
 * values differ takes over its fresh row, and every row left unmatched is added as a new record.
 * same_store_values decides what counts as changed, so an unchanged record keeps all its state.
 * Unlinking and inserting happen under the model lock.
 */
#include "contacts/contact_reload.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "contacts/contact_operations.h"
#include "contacts/photo_thread.h"
#include "contacts/store_properties.h"
#include "platform/contact_store.h"

namespace kelvaro {

namespace {

// Order matters here: two lists holding the same entries in a different order count as different.
bool same_phones(const std::vector<PhoneEntry>& a, const std::vector<PhoneEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].property != b[i].property || a[i].number != b[i].number)
            return false;
    return true;
}

// Takes a listed record out of the list and destroys it.
void remove_record(ContactModel& model, ContactRecord& r) {
    std::lock_guard hold(model.lock);
    // The record is released from the photo thread before unlink takes it out of the list, and
    // both steps happen under the model lock.
    release_from_photo_thread(model, r);
    model.list.unlink(&r);
}

}  // namespace

// Only the parts, ringtone, favourite flag and preferred phone are compared, so records that
// differ only in other fields, such as the current phone or picture, count as the same.
bool same_store_values(const ContactRecord& a, const ContactRecord& b) {
    const ContactParts pa = a.details.parts(), pb = b.details.parts();
    return pa.texts == pb.texts && same_phones(pa.phones, pb.phones) && pa.lists == pb.lists &&
           a.ringtone.view() == b.ringtone.view() && a.favourite == b.favourite &&
           a.preferred_phone == b.preferred_phone;
}

int reload_store(ContactModel& model, platform::ContactStore& store, const FillEnv& env,
                 StoreReload& reload) {
    // The counters start at zero even when reading fails and 0 is returned.
    reload = StoreReload{};
    // Pictures are loaded only for the records that change, not for every row read.
    FillEnv reading = env;
    reading.load_picture = nullptr;
    std::vector<ContactRecord> rows;
    if (!store.open() ||
        !store.read_all(kContactProperties,
                        [&](int, int, std::span<const platform::StoreValue> values) {
                            rows.emplace_back();
                            // A row that fill_record rejects is dropped, so a listed record with
                            // that id is then treated as removed.
                            if (!fill_record(rows.back(), values, reading)) rows.pop_back();
                        }))
        return 0;
    std::unordered_map<uint32_t, size_t> by_id;
    // emplace keeps the first row for a repeated id, so later duplicates are never marked listed
    // and the final loop adds them as new records.
    for (size_t i = 0; i < rows.size(); ++i) by_id.emplace(rows[i].store_id, i);
    std::vector<bool> listed(rows.size(), false);

    // The records as they stand: changed ones move within the list while it is worked on.
    std::vector<ContactRecord*> records;
    // Records with store id 0 do not come from the store, so they are never removed or refilled.
    for (ContactRecord* r = model.list.first(); r; r = r->next)
        if (r->store_id != 0) records.push_back(r);

    const RingtoneWriter write = ringtone_writer(store);
    // The loop walks the snapshot rather than the list, so removing a record or moving a changed
    // one does not disturb the walk.
    for (ContactRecord* r : records) {
        auto found = by_id.find(r->store_id);
        if (found == by_id.end()) {
            // The current contact gives way to its neighbour; one that goes too gives way again.
            if (model.current == r) {
                // When the last record is removed its predecessor becomes current, and if that
                // record goes later in the loop it hands over again.
                model.current = r->next ? r->next : r->previous;
                reload.current_removed = true;
            }
            remove_record(model, *r);
            ++reload.removed;
            continue;
        }
        // Marking the row before the comparison keeps an unchanged row from being added again by
        // the final loop.
        listed[found->second] = true;
        ContactRecord& fresh = rows[found->second];
        if (same_store_values(*r, fresh)) continue;
        // The old record's rule ringtone is taken before the record is replaced, so after_editing
        // gets the value from before the change.
        const TextString remembered = rule_ringtone(*r, model.ringtone_rules);
        if (env.load_picture) env.load_picture(fresh);
        after_editing(fresh, remembered, model.ringtone_rules, write);
        format_record(fresh, env);
        take_fresh_record(model, *r, std::move(fresh));
        if (model.current == r) reload.current_changed = true;
        ++reload.changed;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (listed[i]) continue;
        auto record = std::make_unique<ContactRecord>(std::move(rows[i]));
        if (env.load_picture) env.load_picture(*record);
        apply_category_ringtones(*record, false, model.ringtone_rules, write);
        format_record(*record, env);
        // The lock covers only the insert, while picture loading and formatting run outside it.
        std::lock_guard hold(model.lock);
        model.list.insert(std::move(record));
        ++reload.added;
    }
    return 1;
}

}  // namespace kelvaro
