/*
 * Builds in-memory inputs for the contact tests: a Language whose labels are fixed English words,
 * and ContactRecord values whose details get phones or postal addresses.
 */
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "config/language.h"
#include "contacts/contact_record.h"

namespace kelvaro::testing {

// Only the labels the tests compare against are set; every other label keeps Language's default.
inline Language test_language() {
    Language l;
    l.Phone_mobile = "Mobile";
    l.Phone_business = "Work";
    l.Phone_home = "Home";
    l.Phone_fax = "Fax";
    l.Address_home = "Home";
    l.Address_work = "Work";
    l.Address_other = "Other";
    l.Group_favourites = "Favourites";
    l.Commit_delete_contact = "Delete contact?";
    l.Commit_delete_contact_title = "Delete";
    l.Commit_delete_photo = "Delete photo?";
    l.Commit_delete_photo_title = "Photo";
    return l;
}

// A record with these phones (kind, number) in record order, preferred and current phone 0.
inline ContactRecord record_with(std::initializer_list<std::pair<uint8_t, const char*>> phones) {
    ContactRecord r;
    r.store_id = 1;
    // Every phone gets the same positive property value, and each is appended in the order given.
    for (auto [kind, number] : phones) r.details.add_phone(PhoneEntry{kind, 0x0096001F, number});
    return r;
}

// Gives the record these postal addresses.
inline void set_addresses(ContactRecord& r, const std::vector<PostalAddress>& addresses) {
    // Replaces the whole address list, so addresses given by an earlier call do not remain.
    r.details.set_list(kAddressList, address_list_texts(addresses));
}

}  // namespace kelvaro::testing
