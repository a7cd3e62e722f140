#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "config/text_string.h"

namespace kelvaro {

struct Picture;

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
    TextString number;  // at most 99 bytes
};

// Texts of a contact that only templates and searches read.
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
    kDetailCount
};

// A contact's details in one buffer, each text followed by its 0. Most are short or empty, and
// a contact store holds up to 100,000 contacts: a buffer and a text object each would take
// several times the bytes of the texts. A text ends at its first 0, as TextString's view does.
class ContactDetails {
public:
    ContactDetails() = default;
    ContactDetails(const ContactDetails& other) { assign(other.all()); }
    ContactDetails& operator=(const ContactDetails& other) {
        if (this != &other) assign(other.all());
        return *this;
    }
    ContactDetails(ContactDetails&&) noexcept = default;
    ContactDetails& operator=(ContactDetails&&) noexcept = default;

    std::string_view get(ContactDetail which) const;
    // Every text, in the order of ContactDetail.
    std::array<std::string_view, kDetailCount> all() const;
    // Every text at once, the buffer built once.
    void assign(const std::array<std::string_view, kDetailCount>& texts);
    void set(ContactDetail which, std::string_view text);
    void clear() { buffer_.reset(); }

private:
    std::unique_ptr<char[]> buffer_;  // null while every text is empty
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

    TextString letter;
    TextString list_text;
    TextString phone_text;
    TextString company;     // %c, also the company groups
    TextString ringtone;    // %R, full path
    TextString notes_line;  // %z
    ContactDetails details;

    std::vector<TextString> categories;
    std::vector<PhoneEntry> phones;
    // Index of the phone the list shows and calls use; phone count when there is none.
    int32_t current_phone = 0;
    // The current phone kept while a number search shows another one; -1 when none.
    int32_t saved_phone = -1;
    // Index of the store's default number.
    int32_t preferred_phone = 0;
    std::vector<TextString> emails;      // at most 3
    std::vector<TextString> messengers;  // at most 3

    int32_t phone_count() const { return static_cast<int32_t>(phones.size()); }
    bool has_current_phone() const { return current_phone >= 0 && current_phone < phone_count(); }
    // Empties every text, array and the picture; links, layout and identifier stay.
    void clear_contents();
};

// The one-character letter of a list text: its first byte upper-cased, "" for an empty text.
TextString letter_of(const TextString& list_text);

}  // namespace kelvaro
