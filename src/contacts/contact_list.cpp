#include "contacts/contact_list.h"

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
