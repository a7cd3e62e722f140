/*
 * Finds stored contacts that are one person and joins them. find_stored_duplicates walks contacts
 * by identifier, querying a DuplicateIndex before adding each, so a contact can only match earlier
 * ones and each group hangs under its lowest identifier. merge_stored_duplicates turns each repeat
 * into a card with card_of and places it into the kept contact with known values skipped, as an
 * import merge does. A repeat is deleted only when nothing of it would be lost, and each
 * save-and-delete pair runs in its own transaction.
 */
#include "vcard_merge.h"

#include <algorithm>
#include <map>

#include "hosts/device/contact_fields.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "platform/contact_store.h"
#include "vcard_duplicates.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

bool one_of(uint32_t id, std::initializer_list<uint32_t> ids) {
    for (uint32_t i : ids)
        if (i == id) return true;
    return false;
}

// phone_kind reads lower-case types, so the export's upper-case types for the field are lowered
// first.
PhoneKind kind_of_field(uint32_t field) {
    std::vector<std::string> types;
    for (const char* t : phone_types(field)) {
        std::string lower(t);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        types.push_back(lower);
    }
    return phone_kind(types);
}

}  // namespace

VcardContact card_of(const ContactItem& item) {
    VcardContact card;
    const auto preferred = item.numbers.find(prop::kDefaultNumber);
    for (const auto& [id, text] : item.texts) {
        if (is_phone_property(id)) {
            // The preferred flag goes to the phone whose field kDefaultNumber names.
            const bool pref = preferred != item.numbers.end() && preferred->second == id;
            card.phones.push_back({text, kind_of_field(id), pref, id});
        } else if (one_of(id, {prop::kEmail1, prop::kEmail2, prop::kEmail3})) {
            card.emails.push_back({text, id});
        } else if (one_of(id, {prop::kIm1, prop::kIm2, prop::kIm3})) {
            card.messengers.push_back({text, id});
        } else if (id == prop::kCategories) {
            card.categories = categories_of(text);
        } else if (is_address_property(id)) {
            continue;  // addresses are taken whole below
        } else if (!one_of(id,
                           {prop::kFileAs, prop::kFirstName, prop::kMiddleName, prop::kLastName})) {
            card.item.texts[id] = text;
        }
    }
    // Kinds whose parts are all empty are left out, so an unused kind never claims a field in the
    // target.
    for (int k = 0; k < platform::kAddressKindCount; ++k) {
        const PostalAddress a = address_of(item, static_cast<platform::AddressKind>(k));
        VcardPostal postal{a.kind, {}};
        bool any = false;
        for (int p = 0; p < platform::kAddressPartCount; ++p) {
            postal.parts[p] = a.parts[p];
            any = any || !a.parts[p].empty();
        }
        if (any) card.addresses.push_back(std::move(postal));
    }
    for (const auto& [id, number] : item.numbers)
        if (id != prop::kDefaultNumber) card.item.numbers[id] = number;
    card.item.picture = item.picture;
    return card;
}

std::vector<DuplicateGroup> find_stored_duplicates(const std::vector<ContactItem>& items,
                                                   const NumberMatcher& numbers) {
    std::vector<const ContactItem*> order;
    for (const ContactItem& item : items) order.push_back(&item);
    std::sort(order.begin(), order.end(), [](const ContactItem* a, const ContactItem* b) {
        return a->object_id < b->object_id;
    });
    DuplicateIndex index(numbers);
    std::map<uint32_t, uint32_t> first_of;  // contact -> the first contact of its person
    std::map<uint32_t, DuplicateGroup> groups;
    for (const ContactItem* item : order) {
        if (const uint32_t same = index.find(*item)) {
            // A match is mapped to its group's first contact: if C repeats B and B repeated A, C
            // joins A's group rather than starting one under B.
            const uint32_t first = first_of.count(same) ? first_of[same] : same;
            first_of[item->object_id] = first;
            DuplicateGroup& group = groups[first];
            group.kept = first;
            group.repeats.push_back(item->object_id);
        }
        index.add(*item);
    }
    std::vector<DuplicateGroup> out;
    // groups is keyed by the first identifier, so the result is in kept order.
    for (auto& [first, group] : groups) out.push_back(std::move(group));
    return out;
}

bool merge_stored_duplicates(DeviceDatabase& db, SqliteContactStore& store,
                             const std::vector<DuplicateGroup>& groups,
                             const NumberMatcher& numbers, MergeReport& report) {
    for (const DuplicateGroup& group : groups) {
        for (uint32_t repeat : group.repeats) {
            // Both are reloaded for every repeat, so changes made for a repeat that was kept apart
            // are discarded.
            ContactItem kept, other;
            if (store.load_item(group.kept, kept) != 1 || store.load_item(repeat, other) != 1)
                return false;
            VcardContact card = card_of(other);
            // Notes are free text: the repeat's go below the first's.
            auto notes = card.item.texts.find(prop::kNotes);
            if (notes != card.item.texts.end()) {
                std::string& mine = kept.texts[prop::kNotes];
                // The repeat's notes are added only when the kept notes do not already contain
                // them, on a new line when there is text before.
                if (mine.find(notes->second) == std::string::npos)
                    mine += (mine.empty() ? "" : "\n") + notes->second;
                card.item.texts.erase(notes);
            }
            FieldTally lost;
            place_contact(kept, card, true, numbers, lost);
            // With known values skipped, anything tallied would be lost by joining, so the repeat
            // stays and the tally's field names give the reason.
            if (!lost.empty()) {
                std::string why;
                for (const auto& [field, count] : lost) why += (why.empty() ? "" : ", ") + field;
                report.kept_apart.push_back(std::to_string(repeat) + " with " +
                                            std::to_string(group.kept) + ": " + why);
                continue;
            }
            const int done =
                db.transaction(DeviceDatabase::Access::Write, "join duplicates", [&](sqlite3*) {
                    // Either failing step returns -1, so the save and the delete roll back
                    // together.
                    return store.save_item(kept) == 1 && store.delete_item(repeat) == 1 ? 1 : -1;
                });
            if (done != 1) return false;
            ++report.joined;
        }
    }
    return true;
}

}  // namespace kelvaro::device
