#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/device/contact_item.h"
#include "vcard_contact.h"

namespace kelvaro::device {

class DeviceDatabase;
class SqliteContactStore;

// The contact as a card read from a file: its numbers, addresses and categories waiting for the
// free fields of the contact it joins, its other fields as they are. The file-as name and the
// name parts are left out: they are what made the two the same person.
VcardContact card_of(const ContactItem& item);

// Contacts already stored that are one person, by the rule `import --merge` uses: the same name
// and a number the program's matching finds equal, or the same e-mail address.
struct DuplicateGroup {
    uint32_t kept = 0;              // the first stored (lowest identifier)
    std::vector<uint32_t> repeats;  // the later ones, in identifier order
};
std::vector<DuplicateGroup> find_stored_duplicates(const std::vector<ContactItem>& items,
                                                   const NumberMatcher& numbers);

struct MergeReport {
    int joined = 0;                       // contacts joined into the one they repeat
    std::vector<std::string> kept_apart;  // "17 with 4: what would be lost"
};

// Joins each repeat into its group's first contact and deletes it: every number, e-mail and
// messenger address and category is kept, notes are added, a photo taken when the first has
// none. A repeat whose numbers, addresses, photo or other fields would find no place (no free
// field, another value in the first) stays as it is, with the reason. Each repeat is joined in
// one transaction. False when the database cannot be read or written.
bool merge_stored_duplicates(DeviceDatabase& db, SqliteContactStore& store,
                             const std::vector<DuplicateGroup>& groups,
                             const NumberMatcher& numbers, MergeReport& report);

}  // namespace kelvaro::device
