#pragma once

#include <cstdint>

#include "contacts/contact_model.h"
#include "contacts/record_fill.h"

namespace kelvaro {

namespace platform {
class ContactStore;
}

// What reading the store again changed in the list.
struct StoreReload {
    int32_t added = 0;
    int32_t changed = 0;
    int32_t removed = 0;
    // The current contact was filled again, or left the list (the current contact is then the
    // record that followed it, else the one before it).
    bool current_changed = false;
    bool current_removed = false;
};

// Reads every contact again after someone else changed the store and brings the list up to
// date: records of removed contacts leave it, changed ones are filled again (their category
// ringtone brought up to date, as after editing) and move to their place, new ones come in with
// their category ringtones. A record whose stored values did not change keeps everything, its
// current phone and list picture too. 0 when the store could not be read: nothing changes.
int reload_store(ContactModel& model, platform::ContactStore& store, const FillEnv& env,
                 StoreReload& reload);

// 1 when two records hold the same stored values (names, numbers and default, lists, ringtone).
bool same_store_values(const ContactRecord& a, const ContactRecord& b);

}  // namespace kelvaro
