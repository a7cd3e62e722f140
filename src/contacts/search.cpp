#include "contacts/search.h"

#include <string>
#include <string_view>

#include "config/language.h"
#include "config/settings.h"
#include "contacts/contact_record.h"
#include "contacts/groups.h"

namespace kelvaro {

namespace {

bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Word characters: digits, ASCII letters and everything from 0x80 up.
bool in_word(unsigned char c) {
    return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

bool all_digits(std::string_view text) {
    for (char c : text)
        if (!is_digit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Some word of the list text begins with letters of the typed keys' groups, one by one.
bool name_matches(const ContactRecord& r, std::string_view typed, const Language& language) {
    const std::string_view text = r.list_text.view();
    if (text.empty()) return false;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !in_word(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        const size_t start = i;
        while (i < text.size() && in_word(static_cast<unsigned char>(text[i]))) ++i;
        const std::string_view word = text.substr(start, i - start);
        if (word.size() < typed.size()) continue;
        bool match = true;
        for (size_t k = 0; k < typed.size() && match; ++k) {
            const std::string_view chars = key_characters(language, typed[k] - '0').view();
            match =
                chars.find(static_cast<char>(search_lower(static_cast<unsigned char>(word[k])))) !=
                std::string_view::npos;
        }
        if (match) return true;
    }
    return false;
}

bool number_matches(ContactRecord& r, const SearchEnv& env) {
    std::string_view typed = env.text;
    if (!typed.empty() && typed[0] == '+') typed.remove_prefix(1);
    std::string joined;
    std::vector<size_t> starts;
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

void add_field(std::string& out, std::string_view field) {
    for (char c : field) out += static_cast<char>(search_lower(static_cast<unsigned char>(c)));
    out += '\n';
}

bool text_matches(const ContactRecord& r, std::string_view typed) {
    std::string all;
    const auto detail = [&r](ContactDetail which) { return r.details.get(which); };
    for (std::string_view field :
         {detail(kDetailWebPage), detail(kDetailSuffix), detail(kDetailSpouse),
          detail(kDetailMiddleName), detail(kDetailLastName), detail(kDetailJobTitle),
          detail(kDetailFirstName), detail(kDetailFileAs), detail(kDetailDepartment), r.company(),
          detail(kDetailChildren), detail(kDetailBirthday), detail(kDetailAnniversary),
          r.notes_line.view()})
        add_field(all, field);
    for (size_t i = 0; i < 3; ++i)
        add_field(all, i < r.emails().size() ? r.emails()[i] : std::string_view());
    return all.find(typed) != std::string::npos;
}

}  // namespace

unsigned char search_lower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF))
        return static_cast<unsigned char>(c + 0x20);
    if (c == 0xA8 || c == 0xB8) return 0xE5;
    return c;
}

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
            if (all_digits(typed) && name_matches(r, typed, env.language)) return true;
            return env.settings.Joint_search && number_matches(r, env);
        case kGroupSearchPhone:
            return number_matches(r, env);
        case kGroupSearchText:
            return text_matches(r, typed);
        default:
            return false;
    }
}

}  // namespace kelvaro
