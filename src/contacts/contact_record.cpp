/*
 * Packs a contact's phones, detail texts and text lists into one byte buffer and reads them back
 * as views without copying. Readers walk the 0-terminated texts from the start, so each lookup is
 * a scan. Every change goes through parts() and assign(), which rebuild a private buffer.
 * lay_out_together moves many records' buffers into one block shared under a user count. The file
 * also turns postal addresses into the address list and back, and files records under list heads.
 */
#include "contacts/contact_record.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "config/utf8.h"
#include "platform/collation.h"

namespace kelvaro {

namespace {

// The buffer: one count per phone list and text list, then each phone's property (4 bytes, as
// in memory) and kind, then the numbers, the detail texts and the lists' texts, each followed by
// its 0.
constexpr size_t kCountBytes = 1 + kTextListCount;
// Four property bytes, then one kind byte. With four lists and 2 phones, the texts start at byte 5
// + 2 × 5 = 15.
constexpr size_t kFixedPhoneBytes = 5;

// The text up to its first 0, as it is kept.
std::string_view kept(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Moves past `count` texts.
const char* skip(const char* text, size_t count) {
    for (; count > 0; --count) text += std::char_traits<char>::length(text) + 1;
    return text;
}

}  // namespace

// An out-of-range index gives an empty view. Each access walks from the first text, so its cost
// grows with i.
std::string_view TextList::operator[](size_t i) const {
    return i < count_ ? std::string_view(skip(first_, i)) : std::string_view();
}

PhoneEntry PhoneList::operator[](size_t i) const {
    return i < count_ ? entry(i, skip(numbers_, i)) : PhoneEntry{};
}

// memcpy is used because the fixed bytes give the int32_t no alignment.
PhoneEntry PhoneList::entry(size_t i, const char* number) const {
    PhoneEntry phone;
    const unsigned char* fixed = fixed_ + i * kFixedPhoneBytes;
    std::memcpy(&phone.property, fixed, sizeof phone.property);
    phone.kind = fixed[4];
    phone.number = number;
    return phone;
}

struct ContactDetails::Block {
    std::atomic<size_t> users{0};
    std::unique_ptr<char[]> bytes;
};

ContactDetails& ContactDetails::operator=(ContactDetails&& other) noexcept {
    if (this != &other) {
        release();
        buffer_ = std::exchange(other.buffer_, nullptr);
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

// Only the release that takes users from 1 to 0 deletes the block; acq_rel makes the other
// holders' earlier accesses happen before that delete.
void ContactDetails::release() {
    if (block_) {
        if (block_->users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block_;
    } else {
        delete[] buffer_;
    }
    buffer_ = nullptr;
    block_ = nullptr;
}

// The walk passes phones + kDetailCount + every list's count of terminators. For example, one
// phone and no list entries means 1 + 14 = 15 zeros.
size_t ContactDetails::length() const {
    if (!buffer_) return 0;
    size_t count = static_cast<unsigned char>(buffer_[0]) + kDetailCount;
    for (size_t l = 0; l < kTextListCount; ++l) count += static_cast<unsigned char>(buffer_[1 + l]);
    // Most texts are a few bytes or empty: the ends are counted here rather than measured.
    const char* p = texts();
    while (count > 0)
        if (*p++ == 0) --count;
    return static_cast<size_t>(p - buffer_);
}

void ContactDetails::lay_out_together(const std::vector<ContactDetails*>& in_order) {
    // The buffers lie where the store's order put them: each is fetched a few contacts ahead.
    constexpr size_t kAhead = 8;
    std::vector<uint32_t> lengths(in_order.size());
    size_t total = 0;
    size_t users = 0;
    for (size_t i = 0; i < in_order.size(); ++i) {
        if (i + kAhead < in_order.size()) __builtin_prefetch(in_order[i + kAhead]->buffer_);
        // A record with no buffer keeps none and does not count among the block's users.
        if (!in_order[i]->buffer_) continue;
        lengths[i] = static_cast<uint32_t>(in_order[i]->length());
        total += lengths[i];
        ++users;
    }
    if (users == 0) return;
    auto* block = new Block;
    // No zeroing is needed because every byte is copied over. Each release() drops the record's
    // own buffer, or its share of an earlier block, before the record points into this block.
    block->bytes = std::make_unique_for_overwrite<char[]>(total);
    block->users.store(users, std::memory_order_relaxed);
    char* put = block->bytes.get();
    for (size_t i = 0; i < in_order.size(); ++i) {
        ContactDetails* d = in_order[i];
        if (!d->buffer_) continue;
        const size_t length = lengths[i];
        std::memcpy(put, d->buffer_, length);
        d->release();
        d->buffer_ = put;
        d->block_ = block;
        put += length;
    }
}

unsigned char* ContactDetails::fixed() const {
    return reinterpret_cast<unsigned char*>(buffer_) + kCountBytes;
}

const char* ContactDetails::texts() const {
    const size_t phones = static_cast<unsigned char>(buffer_[0]);
    return buffer_ + kCountBytes + phones * kFixedPhoneBytes;
}

PhoneList ContactDetails::phones() const {
    if (!buffer_) return {};
    return {fixed(), texts(), static_cast<unsigned char>(buffer_[0])};
}

std::string_view ContactDetails::get(ContactDetail which) const {
    if (!buffer_ || which >= kDetailCount) return {};
    const size_t phones = static_cast<unsigned char>(buffer_[0]);
    // The numbers come first, so phones + which texts are skipped.
    return skip(texts(), phones + which);
}

TextList ContactDetails::list(ContactTextList which) const {
    if (!buffer_ || which >= kTextListCount) return {};
    // The list starts after the numbers, the details and the earlier lists. With 1 phone and 2
    // categories, the e-mail list starts after 1 + 14 + 2 = 17 texts.
    size_t before = static_cast<unsigned char>(buffer_[0]) + kDetailCount;
    for (int i = 0; i < which; ++i) before += static_cast<unsigned char>(buffer_[1 + i]);
    return {skip(texts(), before), static_cast<unsigned char>(buffer_[1 + which])};
}

ContactDetails::Texts ContactDetails::in_order() const {
    Texts t;
    if (!buffer_) return t;
    t.first = texts();
    t.phones = static_cast<unsigned char>(buffer_[0]);
    for (size_t l = 0; l < kTextListCount; ++l)
        t.lists[l] = static_cast<unsigned char>(buffer_[1 + l]);
    return t;
}

std::array<std::string_view, kDetailCount> ContactDetails::all() const {
    std::array<std::string_view, kDetailCount> all;
    if (!buffer_) return all;
    // Fills every detail in one pass from the end of the numbers, where repeated get() calls would
    // rewalk from the start each time.
    const char* text = skip(texts(), static_cast<unsigned char>(buffer_[0]));
    for (std::string_view& t : all) {
        t = text;
        text += t.size() + 1;
    }
    return all;
}

ContactParts ContactDetails::parts() const {
    ContactParts parts;
    if (!buffer_) return parts;
    for (PhoneEntry phone : phones()) parts.phones.push_back(phone);
    parts.texts = all();
    for (size_t l = 0; l < kTextListCount; ++l)
        for (std::string_view t : list(static_cast<ContactTextList>(l)))
            parts.lists[l].push_back(t);
    return parts;
}

void ContactDetails::assign(const ContactParts& parts) {
    // Phones and lists are capped at 255 entries because their counts are single bytes; extra
    // entries are dropped. Sizes are measured with kept(), matching what put_text writes.
    constexpr size_t kMaxEntries = 255;
    const size_t phones = std::min(parts.phones.size(), kMaxEntries);
    std::array<size_t, kTextListCount> counts;
    size_t size = kCountBytes + phones * kFixedPhoneBytes;
    bool empty = phones == 0;
    auto add = [&](std::string_view text) {
        size += kept(text).size() + 1;
        empty = empty && kept(text).empty();
    };
    for (size_t i = 0; i < phones; ++i) add(parts.phones[i].number);
    for (std::string_view text : parts.texts) add(text);
    for (size_t l = 0; l < kTextListCount; ++l) {
        counts[l] = std::min(parts.lists[l].size(), kMaxEntries);
        empty = empty && counts[l] == 0;
        for (size_t i = 0; i < counts[l]; ++i) add(parts.lists[l][i]);
    }
    // When there are no phones, no list entries and only empty details, the buffer becomes null
    // and every reader returns empty results. A phone with an empty number still makes the buffer
    // non-empty.
    if (empty) {
        release();
        return;
    }
    auto buffer = std::make_unique<char[]>(size);
    buffer[0] = static_cast<char>(phones);
    for (size_t l = 0; l < kTextListCount; ++l) buffer[1 + l] = static_cast<char>(counts[l]);
    char* put = buffer.get() + kCountBytes;
    for (size_t i = 0; i < phones; ++i) {
        std::memcpy(put, &parts.phones[i].property, sizeof(int32_t));
        put[4] = static_cast<char>(parts.phones[i].kind);
        put += kFixedPhoneBytes;
    }
    auto put_text = [&](std::string_view text) {
        text = kept(text);
        // Empty texts skip memcpy, since their data may be null.
        if (!text.empty()) std::memcpy(put, text.data(), text.size());
        put += text.size();
        *put++ = 0;
    };
    for (size_t i = 0; i < phones; ++i) put_text(parts.phones[i].number);
    for (std::string_view text : parts.texts) put_text(text);
    for (size_t l = 0; l < kTextListCount; ++l)
        for (size_t i = 0; i < counts[l]; ++i) put_text(parts.lists[l][i]);
    // The parts may point into the old buffer: it goes only now.
    release();
    buffer_ = buffer.release();
}

// Each setter rebuilds the whole buffer from parts(). This leaves any shared block and invalidates
// views taken earlier.
void ContactDetails::set(ContactDetail which, std::string_view text) {
    if (which >= kDetailCount) return;
    ContactParts p = parts();
    p.texts[which] = text;
    assign(p);
}

void ContactDetails::set_phones(std::vector<PhoneEntry> phones) {
    ContactParts p = parts();
    p.phones = std::move(phones);
    assign(p);
}

void ContactDetails::set_list(ContactTextList which, std::vector<std::string_view> texts) {
    if (which >= kTextListCount) return;
    ContactParts p = parts();
    p.lists[which] = std::move(texts);
    assign(p);
}

void ContactDetails::add_phone(const PhoneEntry& phone) {
    ContactParts p = parts();
    p.phones.push_back(phone);
    assign(p);
}

void ContactDetails::add_text(ContactTextList which, std::string_view text) {
    if (which >= kTextListCount) return;
    ContactParts p = parts();
    p.lists[which].push_back(text);
    assign(p);
}

// The four bytes are written in place: the buffer is kept, so number views stay valid.
void ContactDetails::set_phone_property(size_t i, int32_t property) {
    if (!buffer_ || i >= static_cast<unsigned char>(buffer_[0])) return;
    std::memcpy(fixed() + i * kFixedPhoneBytes, &property, sizeof property);
}

void ContactRecord::clear_contents() {
    list_picture.reset();
    for (TextString* t : {&letter, &list_text, &phone_text, &ringtone, &notes_line})
        *t = TextString();
    details.clear();
    current_phone = 0;
    saved_phone = -1;
    preferred_phone = 0;
    favourite = 0;
    phone_text_stale = 0;
}

std::vector<std::string_view> address_list_texts(const std::vector<PostalAddress>& addresses) {
    static constexpr std::string_view kKindDigits[platform::kAddressKindCount] = {"0", "1", "2"};
    std::vector<std::string_view> texts;
    for (const PostalAddress& a : addresses) {
        // An address whose parts are all empty is skipped. A kind outside the known range is
        // written as "0". The views point at static digits and at the caller's parts, so they last
        // as long as those addresses.
        if (std::all_of(a.parts.begin(), a.parts.end(), [](auto p) { return p.empty(); })) continue;
        texts.push_back(kKindDigits[a.kind < platform::kAddressKindCount ? a.kind : 0]);
        texts.insert(texts.end(), a.parts.begin(), a.parts.end());
    }
    return texts;
}

std::vector<PostalAddress> addresses_of(const TextList& list) {
    std::vector<PostalAddress> out;
    constexpr size_t kEntry = 1 + platform::kAddressPartCount;
    // Only whole entries are read, so a trailing incomplete one is ignored. Any kind text other
    // than "1" or "2" reads as home.
    for (size_t at = 0; at + kEntry <= list.size(); at += kEntry) {
        PostalAddress a;
        const std::string_view kind = list[at];
        a.kind = kind == "1"   ? platform::kAddressWork
                 : kind == "2" ? platform::kAddressOther
                               : platform::kAddressHome;
        for (size_t p = 0; p < platform::kAddressPartCount; ++p) a.parts[p] = list[at + 1 + p];
        out.push_back(a);
    }
    return out;
}

void file_under_head(ContactRecord& r, const platform::Collation* collation) {
    if (r.list_text.empty()) {
        r.letter = TextString();
        r.head_code = 1;
    } else if (collation) {
        const int32_t head = collation->head_of(r.list_text.view());
        r.letter = collation->head_label(head);
        r.head_code = 2 + static_cast<uint32_t>(head);
    } else {
        // Without a collation, only the first character is decoded and upper-cased, and its order
        // key becomes the head code.
        size_t pos = 0;
        const uint32_t first = next_character(r.list_text.view(), pos);
        std::string letter;
        append_character(letter, fold_upper(first));
        r.letter = letter;
        r.head_code = order_key(first);
    }
}

}  // namespace kelvaro
