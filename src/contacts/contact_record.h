#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/text_string.h"
#include "platform/contact_store.h"

namespace kelvaro {

struct Picture;
namespace platform {
class Collation;
}

// Phone kinds; each has a language caption (Phone.mobile … Phone.pager).
enum PhoneKind : uint8_t {
    kPhoneMobile = 0,
    kPhoneBusiness = 1,
    kPhoneHome = 2,
    kPhoneCar = 3,
    kPhoneRadio = 4,
    kPhoneFax = 5,
    kPhoneSim = 6,
    kPhoneCompany = 7,
    kPhoneAssistant = 8,
    kPhonePager = 9,
};

struct PhoneEntry {
    uint8_t kind = 0;
    // The store's property identifier of this number, negated when it is the contact's default
    // number.
    int32_t property = 0;
    // At most 99 bytes. Read from a record, it points into the record's details and lasts until
    // they change.
    std::string_view number;
};

// Texts of a contact that templates, searches and groups read.
enum ContactDetail : uint8_t {
    kDetailFirstName,    // %f
    kDetailMiddleName,   // %m
    kDetailLastName,     // %l
    kDetailFileAs,       // %F
    kDetailNickname,     // %n
    kDetailWebPage,      // %w
    kDetailDepartment,   // %d
    kDetailJobTitle,     // %j
    kDetailChildren,     // %k
    kDetailSpouse,       // %s
    kDetailAnniversary,  // %a, short date
    kDetailBirthday,     // %b, short date
    kDetailSuffix,       // %x
    kDetailCompany,      // %c, also the company groups
    kDetailCount
};

// The lists of texts a contact has. The address list holds, per postal address, its kind as a
// digit ("0" home, "1" work, "2" other) and then its five parts (see PostalAddress).
enum ContactTextList : uint8_t {
    kCategoryList,
    kEmailList,
    kMessengerList,
    kAddressList,
    kTextListCount
};

class TextList;

// One postal address of a contact, seen in place; at least one part is not empty.
struct PostalAddress {
    platform::AddressKind kind = platform::kAddressHome;
    std::array<std::string_view, platform::kAddressPartCount> parts;  // by platform::AddressPart

    std::string_view part(platform::AddressPart which) const { return parts[which]; }
};

// The address list's texts for these addresses, and its addresses back.
std::vector<std::string_view> address_list_texts(const std::vector<PostalAddress>& addresses);
std::vector<PostalAddress> addresses_of(const TextList& list);

// A run of texts, each followed by its 0, seen in place.
class TextList {
public:
    class Iterator {
    public:
        Iterator(const char* text, size_t left) : text_(text), left_(left) {}
        std::string_view operator*() const { return text_; }
        Iterator& operator++() {
            text_ += std::char_traits<char>::length(text_) + 1;
            --left_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return left_ != other.left_; }

    private:
        const char* text_;
        size_t left_;
    };

    TextList() = default;
    TextList(const char* first, size_t count) : first_(first), count_(count) {}
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](size_t i) const;
    Iterator begin() const { return {first_, count_}; }
    Iterator end() const { return {nullptr, 0}; }

private:
    const char* first_ = nullptr;
    size_t count_ = 0;
};

// A contact's phones seen in place: the fixed part of each (kind, property) and the numbers.
class PhoneList {
public:
    class Iterator {
    public:
        Iterator(const PhoneList* list, size_t i, const char* number)
            : list_(list), i_(i), number_(number) {}
        PhoneEntry operator*() const { return list_->entry(i_, number_); }
        Iterator& operator++() {
            number_ += std::char_traits<char>::length(number_) + 1;
            ++i_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i_ != other.i_; }

    private:
        const PhoneList* list_;
        size_t i_;
        const char* number_;
    };

    PhoneList() = default;
    PhoneList(const unsigned char* fixed, const char* numbers, size_t count)
        : fixed_(fixed), numbers_(numbers), count_(count) {}
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    PhoneEntry operator[](size_t i) const;
    Iterator begin() const { return {this, 0, numbers_}; }
    Iterator end() const { return {this, count_, nullptr}; }

private:
    PhoneEntry entry(size_t i, const char* number) const;

    const unsigned char* fixed_ = nullptr;
    const char* numbers_ = nullptr;
    size_t count_ = 0;
};

// Everything of a contact that ContactDetails keeps, as views (what assign packs).
struct ContactParts {
    std::array<std::string_view, kDetailCount> texts;
    std::vector<PhoneEntry> phones;
    std::array<std::vector<std::string_view>, kTextListCount> lists;
};

// A contact's phones, texts and lists in one buffer: counts, each phone's kind and property,
// then every text followed by its 0. Most texts are short or empty, and a contact store holds up
// to 100,000 contacts: a buffer and a text object each would take several times the bytes of
// the texts. A text ends at its first 0, as TextString's view does; a list keeps at most 255
// entries. The buffer is the contact's own, or a piece of a block that a loaded list's contacts
// share (lay_out_together); a change gives the contact its own buffer again.
class ContactDetails {
public:
    ContactDetails() = default;
    ContactDetails(const ContactDetails& other) { assign(other.parts()); }
    ContactDetails& operator=(const ContactDetails& other) {
        if (this != &other) assign(other.parts());
        return *this;
    }
    ContactDetails(ContactDetails&& other) noexcept
        : buffer_(std::exchange(other.buffer_, nullptr)),
          block_(std::exchange(other.block_, nullptr)) {}
    ContactDetails& operator=(ContactDetails&& other) noexcept;
    ~ContactDetails() { release(); }

    std::string_view get(ContactDetail which) const;
    // Every detail text, seen in place, in one walk of the buffer (by ContactDetail).
    std::array<std::string_view, kDetailCount> all() const;
    PhoneList phones() const;
    TextList list(ContactTextList which) const;
    // Every part, seen in place.
    ContactParts parts() const;
    // Every part at once, the buffer built once; the parts may point into this buffer.
    void assign(const ContactParts& parts);
    void set(ContactDetail which, std::string_view text);
    void set_phones(std::vector<PhoneEntry> phones);
    void set_list(ContactTextList which, std::vector<std::string_view> texts);
    void add_phone(const PhoneEntry& phone);
    void add_text(ContactTextList which, std::string_view text);
    // Changes a phone's property in place: no view of the numbers is disturbed.
    void set_phone_property(size_t i, int32_t property);
    void clear() { release(); }
    // The buffer's first byte, null when everything is empty (to fetch it into the cache).
    const char* data() const { return buffer_; }

    // The texts as they lie, for a walk that reads each once in place: the phones' numbers, the
    // detail texts (by ContactDetail), then each list's texts (by ContactTextList), each followed
    // by its 0. No texts (null) when everything is empty.
    struct Texts {
        const char* first = nullptr;
        size_t phones = 0;
        std::array<size_t, kTextListCount> lists{};
    };
    Texts in_order() const;

    // Moves the buffers into one block, in the order given: a walk in that order (the list's)
    // then reads memory in order rather than wherever the store's order put each contact. The
    // block goes when the last of them is changed or gone.
    static void lay_out_together(const std::vector<ContactDetails*>& in_order);

private:
    struct Block;

    // Where the texts start, and the phones' fixed part.
    const char* texts() const;
    unsigned char* fixed() const;
    // The buffer's length in bytes.
    size_t length() const;
    void release();

    char* buffer_ = nullptr;  // null while everything is empty
    Block* block_ = nullptr;  // the shared block the buffer lies in; null: its own
};

// One contact in memory, read from the store (or the placeholder, with store identifier 0).
struct ContactRecord {
    ContactRecord* next = nullptr;
    ContactRecord* previous = nullptr;
    int32_t row_left = 0, row_top = 0, row_right = 0, row_bottom = 0;
    uint32_t store_id = 0;
    std::shared_ptr<Picture> list_picture;
    uint8_t favourite = 0;
    uint8_t visible = 0;
    uint8_t head = 0;
    // The phone text is not that of the current phone: a search moved the current phone and
    // left the text to be made when the row is shown (shown_phone_text).
    uint8_t phone_text_stale = 0;
    // The list head the record files under (file_under_head); a head row begins where it changes.
    uint32_t head_code = 1;

    TextString letter;
    TextString list_text;
    TextString phone_text;
    TextString ringtone;    // %R, full path
    TextString notes_line;  // %z
    // Company, names and the other texts, the phones (in the fixed order), categories, e-mail
    // and messenger addresses (at most 3 each).
    ContactDetails details;

    // Index of the phone the list shows and calls use; phone count when there is none.
    int32_t current_phone = 0;
    // The current phone kept while a number search shows another one; -1 when none.
    int32_t saved_phone = -1;
    // Index of the store's default number.
    int32_t preferred_phone = 0;

    PhoneList phones() const { return details.phones(); }
    TextList categories() const { return details.list(kCategoryList); }
    TextList emails() const { return details.list(kEmailList); }
    TextList messengers() const { return details.list(kMessengerList); }
    std::vector<PostalAddress> addresses() const {
        return addresses_of(details.list(kAddressList));
    }
    std::string_view company() const { return details.get(kDetailCompany); }
    int32_t phone_count() const { return static_cast<int32_t>(phones().size()); }
    bool has_current_phone() const { return current_phone >= 0 && current_phone < phone_count(); }
    // Empties every text, array and the picture; links, layout and identifier stay.
    void clear_contents();
};

// Files the record under the head of its list text: letter and head code. With a collation
// the head is the collation's alphabetic-index head (code 2 + its number); without one, the list
// text's first character upper-cased (code: its order key). An empty list text has the letter ""
// and code 1.
void file_under_head(ContactRecord& record, const platform::Collation* collation);

}  // namespace kelvaro
