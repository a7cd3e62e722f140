#include "contacts/contact_list.h"

#include <algorithm>

namespace kelvaro {

ContactList::~ContactList() {
    while (head_) {
        ContactRecord* next = head_->next;
        delete head_;
        head_ = next;
    }
}

ContactRecord* ContactList::insert(std::unique_ptr<ContactRecord> owned) {
    ContactRecord* record = owned.release();
    ContactRecord* before = head_;
    ContactRecord* last = nullptr;
    while (before &&
           (before->store_id == 0 || text_compare(before->list_text, record->list_text) < 0)) {
        last = before;
        before = before->next;
    }
    record->next = before;
    record->previous = before ? before->previous : last;
    if (record->previous)
        record->previous->next = record;
    else
        head_ = record;
    if (before) before->previous = record;
    ++size_;
    return record;
}

void ContactList::insert_all(std::vector<std::unique_ptr<ContactRecord>> records) {
    // Records with identifier 0 are passed over by later inserts, which no sort can express;
    // they and a list that already holds records take the walk.
    const bool any_unsaved =
        std::any_of(records.begin(), records.end(), [](const auto& r) { return r->store_id == 0; });
    if (head_ || any_unsaved) {
        for (auto& r : records) insert(std::move(r));
        return;
    }
    // An insert goes before equal texts, so equal texts end up latest first: reversed, a
    // stable sort keeps exactly that order.
    std::reverse(records.begin(), records.end());
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return text_compare(a->list_text, b->list_text) < 0;
    });
    ContactRecord* last = nullptr;
    for (auto& owned : records) {
        ContactRecord* record = owned.release();
        record->previous = last;
        record->next = nullptr;
        if (last)
            last->next = record;
        else
            head_ = record;
        last = record;
        ++size_;
    }
}

std::unique_ptr<ContactRecord> ContactList::unlink(ContactRecord* record) {
    if (record->previous)
        record->previous->next = record->next;
    else
        head_ = record->next;
    if (record->next) record->next->previous = record->previous;
    record->next = record->previous = nullptr;
    --size_;
    return std::unique_ptr<ContactRecord>(record);
}

}  // namespace kelvaro
