#pragma once

#include <memory>
#include <vector>

#include "contacts/contact_record.h"
#include "platform/collation.h"

namespace kelvaro {

// All contacts, sorted by list text, linked both ways. The list owns its records. The order is
// the collation's, or without one the code-page order of text_compare.
class ContactList {
public:
    ContactList() = default;
    ~ContactList();
    ContactList(const ContactList&) = delete;
    ContactList& operator=(const ContactList&) = delete;

    // Set before the first insert; the collation outlives the list.
    void set_collation(const platform::Collation* collation) { collation_ = collation; }
    const platform::Collation* collation() const { return collation_; }

    ContactRecord* first() const { return head_; }
    int32_t size() const { return size_; }

    // Puts the record before the first record from the store whose list text compares greater
    // than or equal to its own (so a later record goes before equal ones), or at the end.
    // Records with store identifier 0 are passed over.
    ContactRecord* insert(std::unique_ptr<ContactRecord> record);
    // The same list as inserting each record in turn, in the order given; into an empty list
    // in O(n log n): one sort (on each text's collation sort key, made once), then the links.
    // Each record gets its own block in list
    // order, so that walks of the list go through memory in order.
    void insert_all(std::vector<ContactRecord> records);
    // Takes the record out of the list and hands its ownership back.
    std::unique_ptr<ContactRecord> unlink(ContactRecord* record);

    // Negative, 0 or positive as list text a sorts before, with or after b in the list's order.
    int compare(const TextString& a, const TextString& b) const;
    // Whether two texts are the same name in that order (a company or category and a group's
    // name): the list shows one group row for them.
    bool same_text(std::string_view a, std::string_view b) const;

private:
    const platform::Collation* collation_ = nullptr;
    ContactRecord* head_ = nullptr;
    int32_t size_ = 0;
};

}  // namespace kelvaro
