#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "contacts/contact_record.h"
#include "hosts/device/contact_item.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

// A contact field by the name the simulator's `edit` and `kelvaro-device add` use.
struct ContactField {
    const char* name;
    uint32_t id;        // the store property; for "photo" the picture stream
    const char* label;  // what the editor and the card call it ("E-mail")
};

// Every named field in the order the editor and the listings show them.
std::span<const ContactField> contact_fields();
const ContactField* find_contact_field(std::string_view name);

// True for the properties that hold phone numbers.
bool is_phone_property(uint32_t id);

// The kind and part of an address property; false for any other property.
bool address_slot(uint32_t id, platform::AddressKind& kind, platform::AddressPart& part);
bool is_address_property(uint32_t id);
// The item's address of this kind, seen in its texts (all parts empty when it has none).
PostalAddress address_of(const ContactItem& item, platform::AddressKind kind);

// Applies "FIELD=VALUE" (UTF-8) to the item: an empty value removes the field; `default` names a
// phone field, `birthday` and `anniversary` are YYYY-MM-DD (--MM-DD without a year), `photo` is a
// picture file to store (reduced as read_contact_photo does). False with a reason when the field is
// unknown or the value cannot be used.
bool apply_field(ContactItem& item, std::string_view assignment, std::string& error);

// A field's value as `apply_field` takes it ("" when absent; the photo as its size).
std::string field_value(const ContactItem& item, const ContactField& field);

}  // namespace kelvaro::device
