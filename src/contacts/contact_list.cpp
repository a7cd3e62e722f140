#include "contacts/contact_list.h"

#include <algorithm>
#include <cstring>

#include "config/utf8.h"

namespace kelvaro {

namespace {

constexpr size_t kPrefixCharacters = 8;
constexpr uint32_t kKeyCeiling = 0xFFFF;

// The order keys of a list text's first kPrefixCharacters characters, two bytes each with the
// high byte first, which compare like text_compare: a text that ends first is less (its missing
// keys count as 0, below any character's). A key too large for two bytes is kept as the ceiling
// and the text compared in full.
struct SortKey {
    unsigned char prefix[kPrefixCharacters * 2] = {};
    const char* text = nullptr;
    const char* rest = nullptr;  // after the prefix's characters
    uint32_t index = 0;
    bool long_text = false;  // no end inside the prefix
    bool beyond = false;     // a key reached the ceiling
};

SortKey sort_key(const char* text, uint32_t index) {
    SortKey key;
    key.text = text;
    key.index = index;
    const std::string_view view(text);
    size_t pos = 0, i = 0;
    for (; i < kPrefixCharacters && pos < view.size(); ++i) {
        uint32_t k = order_key(next_character(view, pos));
        if (k >= kKeyCeiling) {
            k = kKeyCeiling;
            key.beyond = true;
        }
        key.prefix[2 * i] = static_cast<unsigned char>(k >> 8);
        key.prefix[2 * i + 1] = static_cast<unsigned char>(k);
    }
    key.long_text = i == kPrefixCharacters;
    key.rest = text + pos;
    return key;
}

}  // namespace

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

void ContactList::insert_all(std::vector<ContactRecord> records) {
    // Records with identifier 0 are passed over by later inserts, which no sort can express;
    // they and a list that already holds records take the walk.
    const bool any_unsaved =
        std::any_of(records.begin(), records.end(), [](const auto& r) { return r.store_id == 0; });
    if (head_ || any_unsaved) {
        for (ContactRecord& r : records) insert(std::make_unique<ContactRecord>(std::move(r)));
        return;
    }
    // An insert goes before equal texts, so equal texts end up latest first. The sort works on
    // a compact array of keys, their first bytes folded.
    std::vector<SortKey> keys(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        keys[i] = sort_key(records[i].list_text.c_str(), static_cast<uint32_t>(i));
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.beyond || b.beyond) {
            if (const int c = text_compare(a.text, b.text); c != 0) return c < 0;
            return a.index > b.index;
        }
        if (const int c = std::memcmp(a.prefix, b.prefix, sizeof a.prefix); c != 0) return c < 0;
        // Equal prefixes: texts that ended inside them are equal; others compare on from there.
        if (a.long_text && b.long_text) {
            const int c = text_compare(a.rest, b.rest);
            if (c != 0) return c < 0;
        }
        return a.index > b.index;
    });
    ContactRecord* last = nullptr;
    for (const SortKey& key : keys) {
        auto* record = new ContactRecord(std::move(records[key.index]));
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
