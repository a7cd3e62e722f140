/*
 * Fills a contact record from the values the store returns for the contact properties. The values
 * are indexed by ContactValue and turned into phones, lists, dates and detail texts gathered in
 * ContactParts, then stored in the record at once. format_record then makes the list text and
 * file-under head. The phone text is only marked stale; shown_phone_text and refresh_phone_text
 * make it later, when the row is shown.
 */
#include "contacts/record_fill.h"

#include "config/language.h"
#include "config/settings.h"
#include "config/time_convert.h"
#include "config/utf8.h"
#include "contacts/short_date.h"
#include "contacts/store_properties.h"
#include "contacts/text_cut.h"

namespace kelvaro {

namespace {

using platform::StoreValue;

std::string_view view_of(const TextString& t) {
    return std::string_view(t.c_str(), t.length());
}

TextString text_of(const StoreValue& v) {
    return v.present ? cut_text(v.text, kStoreTextMaxLength) : TextString();
}

// The view points into the store value's text, so it is good only while `values` lives.
std::string_view cut_view_of(const StoreValue& v) {
    return v.present ? cut_to_characters(v.text, kStoreTextMaxLength) : std::string_view();
}

// The stored number is read as a file time with a zero offset and shown in the short date format;
// an absent value gives "".
TextString date_of(const StoreValue& v, const FillEnv& env) {
    if (!v.present) return TextString();
    const CivilTime t = civil_from_file_time(v.number, 0);
    return format_short_date(t.year, t.month, t.day, env.short_date_format);
}

// Absent or empty values are left out, so the list has no gaps: a present third e-mail alone
// becomes the first entry.
void add_present(std::vector<std::string_view>& list, std::span<const StoreValue> values,
                 std::initializer_list<ContactValue> which) {
    for (ContactValue w : which) {
        const std::string_view t = cut_view_of(values[w]);
        if (!t.empty()) list.push_back(t);
    }
}

}  // namespace

std::vector<std::string_view> split_categories(std::string_view text) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // Empty pieces are kept: "a,,b" gives "a", "", "b", and a trailing comma gives an empty
        // last one. Blanks before a comma stay in the piece.
        out.emplace_back(text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return out;
}

uint8_t favourite_of(const TextList& categories, const TextString& favourites) {
    for (std::string_view c : categories)
        if (text_equal(c, view_of(favourites))) return 1;
    return 0;
}

int fill_record(ContactRecord& r, std::span<const StoreValue> values, const FillEnv& env) {
    // Emptied before any check, so a skipped contact leaves an empty record.
    r.clear_contents();
    if (values.size() < kValueCount) return 0;
    const StoreValue& id = values[kValueObjectId];
    // A store identifier of 0 is treated like a missing one, and the contact is skipped.
    if (!id.present || id.number == 0) return 0;
    r.store_id = static_cast<uint32_t>(id.number);

    ContactParts parts;
    parts.lists[kCategoryList] = split_categories(cut_view_of(values[kValueCategories]));

    for (const PhoneSlot& slot : kPhoneOrder) {
        const StoreValue& v = values[slot.value];
        // Phones keep the order of kPhoneOrder. Empty numbers are skipped, so phone indexes count
        // only the present ones.
        if (!v.present || v.text.empty()) continue;
        parts.phones.push_back(PhoneEntry{slot.kind,
                                          static_cast<int32_t>(kContactProperties[slot.value]),
                                          cut_to_characters(v.text, kPhoneNumberMaxLength)});
    }
    r.current_phone = 0;
    r.saved_phone = -1;
    // The default number is marked by negating its property, and it becomes the current phone.
    // Without a match the current phone stays at index 0.
    if (const StoreValue& d = values[kValueDefaultNumber]; d.present) {
        for (size_t i = 0; i < parts.phones.size(); ++i) {
            if (static_cast<uint32_t>(parts.phones[i].property) == d.number) {
                parts.phones[i].property = -parts.phones[i].property;
                r.current_phone = static_cast<int32_t>(i);
                break;
            }
        }
    }
    r.preferred_phone = r.current_phone;

    add_present(parts.lists[kEmailList], values, {kValueEmail1, kValueEmail2, kValueEmail3});
    add_present(parts.lists[kMessengerList], values, {kValueIm1, kValueIm2, kValueIm3});
    std::vector<PostalAddress> addresses;
    // One address is built for every kind, even when all its parts are empty. What
    // address_list_texts does with them is left to it.
    for (int k = 0; k < platform::kAddressKindCount; ++k) {
        PostalAddress a;
        a.kind = static_cast<platform::AddressKind>(k);
        for (int p = 0; p < platform::kAddressPartCount; ++p)
            a.parts[p] =
                cut_view_of(values[address_value(a.kind, static_cast<platform::AddressPart>(p))]);
        addresses.push_back(a);
    }
    parts.lists[kAddressList] = address_list_texts(addresses);
    r.ringtone = text_of(values[kValueRingtone]);

    // These locals back views placed in `details`, so they must live until the assign below.
    const TextString birthday = date_of(values[kValueBirthday], env);
    const TextString anniversary = date_of(values[kValueAnniversary], env);
    std::array<std::string_view, kDetailCount>& details = parts.texts;
    details[kDetailFirstName] = cut_view_of(values[kValueFirstName]);
    details[kDetailMiddleName] = cut_view_of(values[kValueMiddleName]);
    details[kDetailLastName] = cut_view_of(values[kValueLastName]);
    details[kDetailFileAs] = cut_view_of(values[kValueFileAs]);
    details[kDetailNickname] = cut_view_of(values[kValueNickname]);
    details[kDetailWebPage] = cut_view_of(values[kValueWebPage]);
    details[kDetailDepartment] = cut_view_of(values[kValueDepartment]);
    details[kDetailJobTitle] = cut_view_of(values[kValueJobTitle]);
    details[kDetailChildren] = cut_view_of(values[kValueChildren]);
    details[kDetailSpouse] = cut_view_of(values[kValueSpouse]);
    details[kDetailAnniversary] = anniversary.view();
    details[kDetailBirthday] = birthday.view();
    details[kDetailSuffix] = cut_view_of(values[kValueSuffix]);
    details[kDetailCompany] = cut_view_of(values[kValueCompany]);
    r.details.assign(parts);
    // Without a language no category counts as favourite.
    r.favourite = env.language ? favourite_of(r.categories(), env.language->Group_favourites) : 0;

    // The picture is loaded before formatting, with the record already filled.
    if (env.load_picture) env.load_picture(r);
    format_record(r, env);
    return 1;
}

void format_record(ContactRecord& r, const FillEnv& env) {
    // Without settings the list text and phone text are left as they are, and only the file-under
    // head is made.
    if (env.settings) {
        r.list_text = expand_template(r, view_of(env.settings->Contact_text_format),
                                      kStartPreferred, env.templates);
        // The phone text is made when the row is first shown: most rows of a long list never
        // are.
        r.phone_text = TextString();
        r.phone_text_stale = 1;
    }
    file_under_head(r, env.collation);
}

TextString shown_phone_text(const ContactRecord& r, std::string_view format,
                            const TemplateEnv& templates) {
    // A stale record gets its text made anew on every call, and nothing is kept.
    // refresh_phone_text is the call that stores it.
    return r.phone_text_stale ? expand_template(r, format, kStartCurrent, templates) : r.phone_text;
}

void refresh_phone_text(ContactRecord& r, std::string_view format, const TemplateEnv& templates) {
    if (!r.phone_text_stale) return;
    r.phone_text = expand_template(r, format, kStartCurrent, templates);
    r.phone_text_stale = 0;
}

}  // namespace kelvaro
