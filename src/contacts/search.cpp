#include "contacts/search.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "config/language.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "contacts/contact_record.h"
#include "contacts/groups.h"
#include "contacts/keypad_letters.h"
#include "platform/collation.h"

namespace kelvaro {

namespace {

bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Word characters: digits, ASCII letters and every character beyond ASCII.
bool in_word(uint32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

bool holds_character(std::string_view text, uint32_t wanted) {
    for (size_t pos = 0; pos < text.size();)
        if (next_character(text, pos) == wanted) return true;
    return false;
}

bool all_digits(std::string_view text) {
    for (char c : text)
        if (!is_digit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Whether digit key d stands for the character: the language's own characters of the key hold
// it or its base letter, or its alphabet prints the base letter on the key.
bool on_key(const Language& language, int digit, uint32_t c, const platform::Collation* collation) {
    const std::string_view chars = key_characters(language, digit).view();
    const uint32_t lower = fold_lower(c);
    const uint32_t base = collation ? collation->base_letter(c) : lower;
    return holds_character(chars, lower) || (base != lower && holds_character(chars, base)) ||
           on_keypad_key(digit, base);
}

// Some word of the list text begins with letters of the typed keys' groups, one by one.
bool name_matches(const ContactRecord& r, std::string_view typed, const Language& language,
                  const platform::Collation* collation) {
    const std::string_view text = r.list_text.view();
    size_t pos = 0;
    // Characters of the word being read that still match the typed keys, or -1 after a mismatch.
    ptrdiff_t matched = 0;
    while (pos < text.size()) {
        const uint32_t c = next_character(text, pos);
        if (!in_word(c)) {
            matched = 0;
            continue;
        }
        if (matched < 0) continue;
        if (static_cast<size_t>(matched) == typed.size()) return true;
        matched = on_key(language, typed[matched] - '0', c, collation) ? matched + 1 : -1;
        if (static_cast<size_t>(matched) == typed.size()) return true;
    }
    return false;
}

bool number_matches(ContactRecord& r, const SearchEnv& env) {
    std::string_view typed = env.text;
    if (!typed.empty() && typed[0] == '+') typed.remove_prefix(1);
    // Kept from record to record: a search tests every contact.
    thread_local std::string joined;
    thread_local std::vector<size_t> starts;
    joined.clear();
    starts.clear();
    for (const PhoneEntry& p : r.phones()) {
        starts.push_back(joined.size());
        for (char c : p.number)
            if (is_digit(static_cast<unsigned char>(c))) joined += c;
        joined += '\n';
    }
    const size_t at = joined.find(typed);
    if (at == std::string::npos) return false;
    if (!env.history_mode && r.saved_phone == -1 && !r.phones().empty()) {
        int32_t phone = 0;
        while (phone + 1 < static_cast<int32_t>(starts.size()) && starts[phone + 1] <= at) ++phone;
        r.saved_phone = r.current_phone;
        r.current_phone = phone;
        r.phone_text = expand_template(r, env.settings.Contact_phone_format.view(), kStartCurrent,
                                       env.templates);
    }
    return true;
}

// A text in lower case, each letter written as its base letter when there is a collation.
std::string base_letters(std::string_view text, const platform::Collation* collation) {
    if (!collation) return lower_text(text);
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        append_character(out, collation->base_letter(next_character(text, pos)));
    return out;
}

// Appends a field and its line end to the text search's joined texts: each character lower-cased,
// then given its base letter when there is a collation.
void add_field(std::string& out, std::string_view field, const platform::Collation* collation) {
    auto add = [&out, collation](uint32_t c) {
        const uint32_t lower = fold_lower(c);
        append_character(out, collation ? collation->base_letter(lower) : lower);
    };
    for (size_t pos = 0; pos < field.size();) add(next_character(field, pos));
    add('\n');
}

// The typed text is looked for in the record's fields joined one a line, as they are joined:
// the search stops at the first field that completes a match.
bool text_matches(const ContactRecord& r, std::string_view typed,
                  const platform::Collation* collation) {
    const std::string wanted = base_letters(typed, collation);
    thread_local std::string all;
    all.clear();
    auto found_after = [&all, &wanted, collation](std::string_view field) {
        const size_t before = all.size();
        add_field(all, field, collation);
        const size_t from = before + 1 > wanted.size() ? before + 1 - wanted.size() : 0;
        return all.find(wanted, from) != std::string::npos;
    };
    const std::array<std::string_view, kDetailCount> d = r.details.all();
    for (std::string_view field :
         {d[kDetailWebPage], d[kDetailSuffix], d[kDetailSpouse], d[kDetailMiddleName],
          d[kDetailLastName], d[kDetailJobTitle], d[kDetailFirstName], d[kDetailFileAs],
          d[kDetailDepartment], d[kDetailCompany], d[kDetailChildren], d[kDetailBirthday],
          d[kDetailAnniversary], r.notes_line.view()})
        if (found_after(field)) return true;
    const TextList emails = r.emails();
    for (size_t i = 0; i < 3; ++i)
        if (found_after(i < emails.size() ? emails[i] : std::string_view())) return true;
    for (const PostalAddress& a : r.addresses())
        if (found_after(a.part(platform::kAddressLocality))) return true;
    return false;
}

}  // namespace

const TextString& key_characters(const Language& l, int digit) {
    const TextString* keys[] = {
        &l.ContactList_keyboard_button0_chars, &l.ContactList_keyboard_button1_chars,
        &l.ContactList_keyboard_button2_chars, &l.ContactList_keyboard_button3_chars,
        &l.ContactList_keyboard_button4_chars, &l.ContactList_keyboard_button5_chars,
        &l.ContactList_keyboard_button6_chars, &l.ContactList_keyboard_button7_chars,
        &l.ContactList_keyboard_button8_chars, &l.ContactList_keyboard_button9_chars,
    };
    static const TextString none;
    return digit >= 0 && digit <= 9 ? *keys[digit] : none;
}

bool search_visible(ContactRecord& r, const SearchEnv& env) {
    const std::string_view typed = env.text;
    switch (env.kind) {
        case kGroupSearchName:
            if (all_digits(typed) && name_matches(r, typed, env.language, env.collation))
                return true;
            return env.settings.Joint_search && number_matches(r, env);
        case kGroupSearchPhone:
            return number_matches(r, env);
        case kGroupSearchText:
            return text_matches(r, typed, env.collation);
        default:
            return false;
    }
}

}  // namespace kelvaro
