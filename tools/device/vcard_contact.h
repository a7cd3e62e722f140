#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/number_match.h"
#include "hosts/device/contact_item.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

// What a phone number's vCard types say it is; each kind has its own fields in the store.
enum class PhoneKind {
    Mobile,
    Work,
    Home,
    WorkFax,
    HomeFax,
    Car,
    Pager,
    Other,
    Company,
    Assistant,
    Sim
};

struct VcardPhone {
    std::string number;
    PhoneKind kind = PhoneKind::Other;
    bool preferred = false;
    uint32_t field = 0;  // the store field our own export named for it, or 0
};

struct VcardAddress {
    std::string value;
    uint32_t field = 0;  // the store field our own export named for it, or 0
};

// A postal address: its kind and its five parts (the street may hold several lines).
struct VcardPostal {
    platform::AddressKind kind = platform::kAddressOther;
    std::array<std::string, platform::kAddressPartCount> parts;
};

// One card as read, before it is placed into a contact: the single fields are already in
// `item` (texts UTF-8); numbers, e-mail and messenger addresses and categories wait for free
// fields of the contact they go into.
struct VcardContact {
    ContactItem item;
    std::vector<VcardPhone> phones;
    std::vector<VcardAddress> emails;
    std::vector<VcardAddress> messengers;
    std::vector<std::string> categories;
    std::vector<VcardPostal> addresses;
    bool favourite = false;  // starred, or marked a favourite: the program's favourites category
};

// Fields that found no place, by a name the user knows from the file ("ADR",
// "TEL (no free phone field)"), with how often.
using FieldTally = std::map<std::string, int>;

// The store fields a kind of number goes into, first choice first.
std::span<const uint32_t> phone_fields(PhoneKind kind);
// The vCard types written for a phone field (upper case), the first kind's reading of them.
std::span<const char* const> phone_types(uint32_t field);
// The kind of number lower-case vCard types (and an address book's label) describe.
PhoneKind phone_kind(const std::vector<std::string>& types);

// The categories of the store's ", "-joined text, one each.
std::vector<std::string> categories_of(std::string_view joined);

// Puts the card into `target`: empty fields take the card's values, numbers and addresses go
// to the field our export named when it is free, else numbers go to the first free field of
// their kind (then "other", home 2, business 2), e-mail and messenger addresses
// to the first free of their three, postal addresses to their kind when it is free (else the
// first free of other, home, work), categories are added. A number, address or category the
// contact has already is not added again when `skip_known` (merging). Values that find no
// place are tallied.
void place_contact(ContactItem& target, const VcardContact& card, bool skip_known,
                   const NumberMatcher& numbers, FieldTally& not_kept);

}  // namespace kelvaro::device
