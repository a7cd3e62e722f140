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

// The records' order as indices, the texts compared as text_compare does: the sort works on a
// compact array of keys, their first characters folded.
std::vector<uint32_t> code_page_order(const std::vector<ContactRecord>& records) {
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
    std::vector<uint32_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].index;
    return order;
}

// The first bytes of a sort key as a number that compares as they do, 0 bytes after its end.
uint64_t key_prefix(const unsigned char* key, size_t length) {
    uint64_t prefix = 0;
    for (size_t i = 0; i < 8; ++i) prefix = prefix << 8 | (i < length ? key[i] : 0);
    return prefix;
}

// The records' order as indices, by the collation's sort keys: one key per text, all in one
// buffer that lives only for the sort; each key's first bytes also inline, so that most
// comparisons stay inside the array being sorted.
std::vector<uint32_t> collated_order(const std::vector<ContactRecord>& records,
                                     const platform::Collation& collation) {
    struct Key {
        uint64_t prefix = 0;
        uint32_t start = 0, length = 0, index = 0;
    };
    std::string bytes;
    bytes.reserve(records.size() * 32);
    std::vector<Key> keys(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t start = bytes.size();
        collation.append_sort_key(records[i].list_text.view(), bytes);
        keys[i] = {0, static_cast<uint32_t>(start), static_cast<uint32_t>(bytes.size() - start),
                   static_cast<uint32_t>(i)};
    }
    const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
    for (Key& key : keys) key.prefix = key_prefix(base + key.start, key.length);
    std::sort(keys.begin(), keys.end(), [base](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        // Key bytes are never 0, so equal prefixes mean both keys go on past them or both end.
        if (a.length > 8 && b.length > 8) {
            const int c = std::memcmp(base + a.start + 8, base + b.start + 8,
                                      std::min(a.length, b.length) - 8);
            if (c != 0) return c < 0;
        }
        if (a.length != b.length) return a.length < b.length;
        return a.index > b.index;  // an insert goes before equal texts: the latest first
    });
    std::vector<uint32_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].index;
    return order;
}

}  // namespace

ContactList::~ContactList() {
    while (head_) {
        ContactRecord* next = head_->next;
        delete head_;
        head_ = next;
    }
}

int ContactList::compare(const TextString& a, const TextString& b) const {
    return collation_ ? collation_->compare(a.view(), b.view()) : text_compare(a, b);
}

bool ContactList::same_text(std::string_view a, std::string_view b) const {
    return collation_ ? collation_->compare(a, b) == 0 : text_equal(a, b);
}

ContactRecord* ContactList::insert(std::unique_ptr<ContactRecord> owned) {
    ContactRecord* record = owned.release();
    ContactRecord* before = head_;
    ContactRecord* last = nullptr;
    while (before && (before->store_id == 0 || compare(before->list_text, record->list_text) < 0)) {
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
    // An insert goes before equal texts, so equal texts end up latest first.
    const std::vector<uint32_t> order =
        collation_ ? collated_order(records, *collation_) : code_page_order(records);
    ContactRecord* last = nullptr;
    std::vector<ContactDetails*> details;
    details.reserve(order.size());
    for (const uint32_t index : order) {
        auto* record = new ContactRecord(std::move(records[index]));
        record->previous = last;
        record->next = nullptr;
        if (last)
            last->next = record;
        else
            head_ = record;
        last = record;
        ++size_;
        details.push_back(&record->details);
    }
    // Searches and the call history walk every record's texts in list order.
    ContactDetails::lay_out_together(details);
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
