#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contacts/number_match.h"
#include "hosts/device/contact_item.h"

namespace kelvaro::device::sync {

// A server card as the phone would hold it: read and placed as import places it. False with
// the reason for a card import would refuse.
bool card_item(const std::string& card, const NumberMatcher& numbers, ContactItem& item,
               std::string& refusal);

// Adds the card to the phone contact it repeats, as import --merge does.
bool merge_card_into(ContactItem& contact, const std::string& card, const NumberMatcher& numbers);

// True when the two hold the same values in every field the phone keeps.
bool same_fields(const ContactItem& a, const ContactItem& b);

enum class Prefer { Server, Phone };

// Field by field against `base` (the card last synced): a field only one side changed takes
// that side's value; where both changed it to different values, `prefer` decides and the field
// is named in `conflicts`. When the phone did not change the contact since the last sync
// (`phone_changed` false), values the phone holds that the card never carried stay. The
// result keeps the phone's identifier.
ContactItem merge_items(const ContactItem& base, const ContactItem& phone,
                        const ContactItem& server, bool phone_changed, Prefer prefer,
                        std::vector<std::string>& conflicts);

// The card to upload: `card` (the server's last text, "" for a new card) with the fields the
// phone owns changed from `before` to `after`; every property the phone has no place for stays
// as the server had it. A new card gets `uid`.
std::string patch_card(const std::string& card, const ContactItem& before, const ContactItem& after,
                       const std::string& uid);

// A fresh random UID for a new card.
std::string new_uid();

}  // namespace kelvaro::device::sync
