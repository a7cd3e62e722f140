#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "contacts/contact_model.h"
#include "contacts/record_fill.h"

namespace kelvaro {

namespace platform {
class ContactStore;
}

// Asks the user a Yes/No question (text, caption); 1 for Yes.
using ConfirmQuestion = std::function<int(const TextString& text, const TextString& caption)>;

// The operations below change the store first and the record only when the store took the
// change, so a record always shows what the store has. Laying out the list, the info screen and
// redrawing are the caller's part; a result of 1 says the record or the list changed.

// Writes ringtones the category rules give through the store (set_ringtone).
RingtoneWriter ringtone_writer(platform::ContactStore& store);

// A listed record takes what was read again into `fresh` and moves to its place in the list;
// its layout stays until the next lay-out. The photo thread is held up only by the move.
void take_fresh_record(ContactModel& model, ContactRecord& record, ContactRecord fresh);

// Reads one contact into the record; 0 when the store has no such item (the record is kept).
int read_contact(platform::ContactStore& store, uint32_t store_id, ContactRecord& record,
                 const FillEnv& env);

// Writes a contact's ringtone; on failure the record takes the store's ringtone again.
int set_ringtone(platform::ContactStore& store, ContactRecord& record, const TextString& path);

// Writes the ringtone the audio chooser left (the contact's own when it was cancelled) as the
// current contact's; one that its categories give is recomputed from them rather than pinned as
// the contact's own choice.
int change_ringtone(ContactModel& model, platform::ContactStore& store, const TextString& ringtone);

// The editor on a new contact with this mobile number (may be empty); when the user saves it,
// the new record in the list, else none.
ContactRecord* new_contact(ContactModel& model, platform::ContactStore& store, const FillEnv& env,
                           const TextString& number);

// The editor on the current contact; the record is read again, its category ringtone brought up
// to date and moved to its new place in the list.
int edit_contact(ContactModel& model, platform::ContactStore& store, const FillEnv& env);

// After a Yes to the question, deletes the current contact from the store and the list; the
// current contact becomes none.
int delete_contact(ContactModel& model, platform::ContactStore& store, const Language& language,
                   const ConfirmQuestion& confirm);

// Makes the current phone the store's default number.
int set_default_phone(ContactModel& model, platform::ContactStore& store);

// Adds the favourites category to the current contact, or removes it.
int toggle_favourite(ContactModel& model, platform::ContactStore& store, const Language& language);

// After a Yes to the question, empties the current contact's picture.
int delete_picture(ContactModel& model, platform::ContactStore& store, const Language& language,
                   const ConfirmQuestion& confirm);

// Stores these encoded picture bytes as the current contact's picture.
int set_picture(ContactModel& model, platform::ContactStore& store, std::span<const uint8_t> bytes);

// Gives a listed record this list picture (none drops it); the photo thread cannot bring back
// the one it may be loading.
void replace_list_picture(ContactModel& model, ContactRecord& record,
                          std::shared_ptr<Picture> picture);

// Reads a listed record again from the store, keeping its place in the list; 0 when the store
// no longer has it (the record stays as it was).
int reload_contact(ContactModel& model, platform::ContactStore& store, ContactRecord& record,
                   const FillEnv& env);

// The first line of a contact's notes; "" when it has none.
TextString read_notes_line(platform::ContactStore& store, uint32_t store_id);

}  // namespace kelvaro
