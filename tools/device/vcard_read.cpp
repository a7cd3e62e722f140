// The reading side of the vCard mapping. The library parses the card (folding, escapes,
// quoted-printable and CHARSET, groups, parameters); this file only maps its properties.
#include "vcard_read.h"

#include <libebook-contacts/libebook-contacts.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "config/utf8.h"
#include "contacts/no_year.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/contact_photo.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

struct CardDeleter {
    void operator()(EVCard* card) const { g_object_unref(card); }
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> values_of(EVCardAttribute* attr) {
    std::vector<std::string> out;
    for (GList* v = e_vcard_attribute_get_values(attr); v; v = v->next)
        out.emplace_back(trimmed(static_cast<const char*>(v->data)));
    return out;
}

// A property that holds one text: parts the library split at an unescaped ';' (which some
// writers of 2.1 leave so) are joined again.
std::string text_of(EVCardAttribute* attr) {
    std::string out;
    for (GList* v = e_vcard_attribute_get_values(attr); v; v = v->next) {
        if (v != e_vcard_attribute_get_values(attr)) out += ';';
        out += trimmed(static_cast<const char*>(v->data));
    }
    return std::string(trimmed(out));
}

// Lower-case TYPE values and bare 2.1 parameters; PREF (4.0's own parameter) as "pref".
std::vector<std::string> types_of(EVCardAttribute* attr) {
    std::vector<std::string> types;
    for (GList* p = e_vcard_attribute_get_params(attr); p; p = p->next) {
        auto* param = static_cast<EVCardAttributeParam*>(p->data);
        const std::string name = lower(e_vcard_attribute_param_get_name(param));
        if (name == "pref") {
            types.push_back("pref");
            continue;
        }
        if (name != "type") continue;
        // 4.0 quotes lists of types (TYPE="cell,voice"), which the library keeps as one value.
        for (GList* v = e_vcard_attribute_param_get_values(param); v; v = v->next) {
            std::string list = lower(static_cast<const char*>(v->data));
            std::erase(list, '"');
            for (size_t start = 0; start <= list.size();) {
                size_t comma = list.find(',', start);
                if (comma == std::string::npos) comma = list.size();
                if (comma > start) types.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        }
    }
    return types;
}

bool has_param_value(EVCardAttribute* attr, const char* name, std::string_view value) {
    for (GList* v = e_vcard_attribute_get_param(attr, name); v; v = v->next)
        if (lower(static_cast<const char*>(v->data)) == value) return true;
    return false;
}

// The store field our own export names in X-KELVARO-FIELD ("home2"), or 0.
uint32_t named_field(EVCardAttribute* attr) {
    GList* value = e_vcard_attribute_get_param(attr, "X-KELVARO-FIELD");
    if (!value) return 0;
    const ContactField* field = find_contact_field(lower(static_cast<const char*>(value->data)));
    return field ? field->id : 0;
}

// The label an address book puts in the same group ("item1.X-ABLabel:_$!<Mobile>!$_", or
// "office"), lower case, without the address book's marks and blanks.
std::string label_key(std::string_view label) {
    if (label.starts_with("_$!<") && label.ends_with(">!$_"))
        label = label.substr(4, label.size() - 8);
    std::string key = lower(label);
    std::erase(key, ' ');
    return key;
}

// The types a number's label stands for; false for a label the phone has no kind for.
bool label_types(const std::string& key, std::vector<std::string>& types) {
    static const std::map<std::string, std::vector<std::string>> kLabels = {
        {"work", {"work"}},
        {"office", {"work"}},
        {"business", {"work"}},
        {"main", {"work"}},
        {"home", {"home"}},
        {"mobile", {"cell"}},
        {"cell", {"cell"}},
        {"iphone", {"cell"}},
        {"other", {}},
        {"assistant", {"x-assistant"}},
        {"assistantphone", {"x-assistant"}},
        {"fax", {"work", "fax"}},
        {"workfax", {"work", "fax"}},
        {"homefax", {"home", "fax"}},
        {"otherfax", {"work", "fax"}},
        {"pager", {"pager"}},
        {"car", {"car"}},
    };
    auto found = kLabels.find(key);
    if (found == kLabels.end()) return false;
    types = found->second;
    return true;
}

// The kind of a postal address: an address book's label (home, work, other; any other label is
// kept as other and tallied), else its types.
platform::AddressKind address_kind(const std::vector<std::string>& types, const std::string& label,
                                   FieldTally& not_kept, const char* name) {
    if (!label.empty()) {
        const std::string key = label_key(label);
        if (key == "home") return platform::kAddressHome;
        if (key == "work" || key == "office" || key == "business") return platform::kAddressWork;
        if (key != "other")
            ++not_kept[std::string(name) + " label \"" + label + "\" (kept as other)"];
        return platform::kAddressOther;
    }
    if (std::find(types.begin(), types.end(), "home") != types.end()) return platform::kAddressHome;
    if (std::find(types.begin(), types.end(), "work") != types.end()) return platform::kAddressWork;
    return platform::kAddressOther;
}

// Line ends as the program's texts have them.
void single_line_ends(std::string& text) {
    for (size_t cr; (cr = text.find("\r\n")) != std::string::npos;) text.erase(cr, 1);
}

// A date in any form the library reads, or a day without a year ("--0517", "--05-17", or a
// year the card's X-APPLE-OMIT-YEAR names); false for text that is no date or out of range.
bool set_date(ContactItem& item, const char* field, const std::string& text,
              const std::string& omitted_year) {
    unsigned year = 0, month = 0, day = 0;
    if (text.starts_with("--")) {
        std::string digits = text.substr(2);
        std::erase(digits, '-');
        if (digits.size() != 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        year = static_cast<unsigned>(kNoYear);
        month = static_cast<unsigned>(std::stoi(digits.substr(0, 2)));
        day = static_cast<unsigned>(std::stoi(digits.substr(2)));
    } else {
        EContactDate* date = e_contact_date_from_string(text.c_str());
        if (!date) return false;
        year = date->year;
        month = date->month;
        day = date->day;
        e_contact_date_free(date);
        if (!omitted_year.empty() && std::to_string(year) == omitted_year)
            year = static_cast<unsigned>(kNoYear);
    }
    char assignment[48];
    std::snprintf(assignment, sizeof assignment, "%s=%04u-%02u-%02u", field, year, month, day);
    std::string error;
    return apply_field(item, assignment, error);
}

// A number from a tel: URI ("tel:+1-555-010-0100;ext=102"): the number, then a pause and the
// extension as phones dial it; the URI's other parameters are left out.
std::string number_of_uri(std::string_view uri) {
    std::string number(uri.substr(0, uri.find(';')));
    for (size_t at = uri.find(';'); at != std::string_view::npos;) {
        const size_t next = uri.find(';', at + 1);
        const std::string param = lower(uri.substr(at + 1, next - at - 1));
        if (param.starts_with("ext=") && param.size() > 4) number += "p" + param.substr(4);
        at = next;
    }
    return number;
}

// The markers exporters use for a favourite (or starred) contact. The value is read only for a
// marker's name (a photo's text may be megabytes).
bool favourite_marker(const std::string& name, EVCardAttribute* attr) {
    static const std::set<std::string> kMarkers = {"X-FAVORITE", "X-FAVOURITE", "X-STARRED",
                                                   "X-ANDROID-STARRED", "X-EVOLUTION-FAVORITE"};
    if (!kMarkers.count(name)) return false;
    const std::string v = lower(text_of(attr));
    return v == "1" || v == "true" || v == "yes" || v.empty();
}

// Inline photos: base64 with an ENCODING parameter (2.1 and 3.0) or a data: URI (4.0). A
// photo given as a link is not fetched.
enum class Photo { Kept, Link, Unreadable, TooLarge };
Photo read_photo(EVCardAttribute* attr, std::vector<uint8_t>& bytes) {
    std::string value;
    for (const std::string& v : values_of(attr)) value += v;
    const bool encoded =
        has_param_value(attr, "ENCODING", "b") || has_param_value(attr, "ENCODING", "base64");
    if (!encoded) {
        if (!lower(value.substr(0, 5)).starts_with("data:")) return Photo::Link;
        const size_t comma = value.find(',');
        if (comma == std::string::npos ||
            lower(value.substr(0, comma)).find(";base64") == std::string::npos)
            return Photo::Unreadable;
        value.erase(0, comma + 1);
    }
    if (value.size() / 4 * 3 > kMaxPhoto + 3) return Photo::TooLarge;
    gsize size = 0;
    guchar* data = g_base64_decode(value.c_str(), &size);
    bytes.assign(data, data + size);
    g_free(data);
    if (bytes.size() > kMaxPhoto) return Photo::TooLarge;
    return bytes.empty() ? Photo::Unreadable : Photo::Kept;
}

void count_warning(const gchar*, GLogLevelFlags, const gchar*, gpointer unreadable) {
    ++*static_cast<int*>(unreadable);
}

struct NameParts {
    std::string prefix, given, middle, family, suffix;
};

// Texts compared with their runs of white space as one space.
std::string squeezed(std::string_view s) {
    std::string out;
    for (char c : s) {
        const bool space = c == ' ' || c == '\t';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

bool read_vcard(std::string_view text, VcardContact& card, FieldTally& not_kept,
                std::string& refusal) {
    card = VcardContact{};
    int unreadable = 0;
    const guint handler =
        g_log_set_handler("libebook-contacts", G_LOG_LEVEL_MASK, count_warning, &unreadable);
    std::unique_ptr<EVCard, CardDeleter> vcard(e_vcard_new());
    // The parser reads past the given length up to a 0 byte: it gets a terminated copy. It
    // also takes a 0 byte inside the text for its end in some places and not in others (after
    // a quoted-printable '=' it then reads past its buffer), and a card's text has no use for
    // one: they are left out.
    std::string terminated(text);
    std::erase(terminated, '\0');
    e_vcard_construct_full(vcard.get(), terminated.c_str(), static_cast<gssize>(terminated.size()),
                           nullptr);
    GList* attributes = e_vcard_get_attributes(vcard.get());
    g_log_remove_handler("libebook-contacts", handler);

    // A label in an item group tells what the group's number is; labels of other groups
    // have no place in the store.
    std::map<std::string, std::string> group_labels;
    std::set<std::string>
        labelled_groups;  // groups of a number, web page or address: their label is read
    std::set<std::string> address_groups;  // groups of an address: Apple's country code is its own
    for (GList* l = attributes; l; l = l->next) {
        auto* attr = static_cast<EVCardAttribute*>(l->data);
        const char* group = e_vcard_attribute_get_group(attr);
        if (!group) continue;
        const std::string name = lower(e_vcard_attribute_get_name(attr));
        if (name == "x-ablabel") group_labels[lower(group)] = text_of(attr);
        if (name == "tel" || name == "url" || name == "adr") labelled_groups.insert(lower(group));
        if (name == "adr") address_groups.insert(lower(group));
    }
    auto label_of = [&](const char* group) {
        auto label = group ? group_labels.find(lower(group)) : group_labels.end();
        return label == group_labels.end() ? std::string() : label->second;
    };
    bool home_page = false;  // the web field holds the card's home page
    // Formatted addresses (LABEL), used only for a kind the card gives no ADR of.
    std::vector<VcardPostal> labels;

    ContactItem& item = card.item;
    NameParts name;
    std::string formatted;
    size_t photo_text = 0;
    auto keep_text = [&](uint32_t field, const std::string& value, const char* what) {
        if (value.empty()) return;
        if (item.texts.count(field))
            ++not_kept[std::string(what) + " (more than one)"];
        else
            item.texts[field] = value;
    };

    for (GList* l = attributes; l; l = l->next) {
        auto* attr = static_cast<EVCardAttribute*>(l->data);
        std::string n(e_vcard_attribute_get_name(attr));
        for (char& c : n)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        const char* group = e_vcard_attribute_get_group(attr);

        if (n == "VERSION") continue;
        if (n == "N") {
            std::vector<std::string> v = values_of(attr);
            v.resize(5);
            // Several names in one part ("Richter,James") are one text with blanks.
            for (std::string& part : v) {
                std::replace(part.begin(), part.end(), ',', ' ');
                part = squeezed(part);
            }
            name = {v[3], v[1], v[2], v[0], v[4]};
            if (!name.prefix.empty()) ++not_kept["N (honorific prefix)"];
        } else if (n == "FN") {
            formatted = text_of(attr);
        } else if (n == "NICKNAME") {
            // A list of nicknames: the first is kept.
            std::string first = text_of(attr);
            if (const size_t comma = first.find(','); comma != std::string::npos) {
                first.resize(comma);
                ++not_kept["NICKNAME (more than one)"];
            }
            keep_text(prop::kNickname, std::string(trimmed(first)), "NICKNAME");
        } else if (n == "ORG") {
            std::vector<std::string> v = values_of(attr);
            if (item.texts.count(prop::kCompany) || item.texts.count(prop::kDepartment)) {
                ++not_kept["ORG (more than one)"];
                continue;
            }
            if (!v.empty()) keep_text(prop::kCompany, v[0], "ORG");
            if (v.size() > 1) keep_text(prop::kDepartment, v[1], "ORG");
            if (v.size() > 2) ++not_kept["ORG (units below the department)"];
        } else if (n == "TITLE") {
            keep_text(prop::kJobTitle, text_of(attr), "TITLE");
        } else if (n == "TEL") {
            VcardPhone phone;
            phone.number = text_of(attr);
            if (lower(phone.number.substr(0, 4)) == "tel:")
                phone.number = number_of_uri(std::string_view(phone.number).substr(4));
            if (phone.number.empty()) continue;
            std::vector<std::string> types = types_of(attr);
            // A label says what the number is; the types may still say it is a fax.
            if (const std::string label = label_of(group); !label.empty()) {
                std::vector<std::string> said;
                const bool known = label_types(label_key(label), said);
                if (!known) ++not_kept["TEL label \"" + label + "\" (kept as other)"];
                for (const char* keep : {"pref", "fax"})
                    if (std::find(types.begin(), types.end(), keep) != types.end())
                        said.push_back(keep);
                if (said.size() == 1 && said[0] == "fax") said.insert(said.begin(), "work");
                types = std::move(said);
            }
            phone.kind = phone_kind(types);
            phone.preferred = std::find(types.begin(), types.end(), "pref") != types.end();
            phone.field = named_field(attr);
            card.phones.push_back(std::move(phone));
        } else if (n == "EMAIL") {
            std::string address = text_of(attr);
            if (lower(address.substr(0, 7)) == "mailto:") address.erase(0, 7);
            if (!address.empty()) card.emails.push_back({std::move(address), named_field(attr)});
        } else if (n == "IMPP" || n == "X-AIM" || n == "X-ICQ" || n == "X-JABBER" || n == "X-MSN" ||
                   n == "X-YAHOO" || n == "X-SKYPE" || n == "X-GOOGLE-TALK" || n == "X-SIP" ||
                   n == "X-GADUGADU" || n == "X-MATRIX") {
            std::string address = text_of(attr);
            if (!address.empty())
                card.messengers.push_back({std::move(address), named_field(attr)});
        } else if (n == "URL") {
            // The home page an address book labels as such takes the place of other addresses.
            const std::string url = text_of(attr);
            const bool labelled_home = !url.empty() && label_key(label_of(group)) == "homepage";
            if (labelled_home && !home_page && item.texts.count(prop::kWebPage)) {
                ++not_kept["URL (more than one)"];
                item.texts.erase(prop::kWebPage);
            }
            home_page = home_page || labelled_home;
            keep_text(prop::kWebPage, url, "URL");
        } else if (n == "BDAY" || n == "ANNIVERSARY" || n == "X-ANNIVERSARY" ||
                   n == "X-EVOLUTION-ANNIVERSARY") {
            const bool birthday = n == "BDAY";
            const uint32_t field = birthday ? prop::kBirthday : prop::kAnniversary;
            GList* omit = e_vcard_attribute_get_param(attr, "X-APPLE-OMIT-YEAR");
            if (item.numbers.count(field))
                ++not_kept[n + " (more than one)"];
            else if (!set_date(item, birthday ? "birthday" : "anniversary", text_of(attr),
                               omit ? static_cast<const char*>(omit->data) : ""))
                ++not_kept[n + " (not a date)"];
        } else if (n == "CATEGORIES") {
            // A web address book's "starred" group is its favourites.
            for (const std::string& c : values_of(attr)) {
                if (lower(c) == "starred")
                    card.favourite = true;
                else if (!c.empty())
                    card.categories.push_back(c);
            }
        } else if (favourite_marker(n, attr)) {
            card.favourite = true;
        } else if (n == "NOTE") {
            const std::string note = text_of(attr);
            if (note.empty()) continue;
            std::string& notes = item.texts[prop::kNotes];
            notes += (notes.empty() ? "" : "\n") + note;
        } else if (n == "PHOTO") {
            for (const std::string& v : values_of(attr)) photo_text += v.size();
            if (!item.picture.empty()) {
                ++not_kept["PHOTO (more than one)"];
                continue;
            }
            switch (read_photo(attr, item.picture)) {
                case Photo::Kept: {
                    // The phone keeps pictures only, and large ones reduced.
                    std::string reason;
                    const int kept = reduce_contact_photo(item.picture, reason);
                    if (kept != 1) {
                        item.picture.clear();
                        ++not_kept[kept < 0 ? "PHOTO (over 16 million pixels)"
                                            : "PHOTO (not a picture)"];
                    }
                    break;
                }
                case Photo::Link:
                    ++not_kept["PHOTO (a link, not fetched)"];
                    break;
                case Photo::Unreadable:
                    ++not_kept["PHOTO (not readable)"];
                    break;
                case Photo::TooLarge:
                    refusal = "its photo is over 10 MB";
                    return false;
            }
        } else if (n == "X-SPOUSE" || n == "X-EVOLUTION-SPOUSE") {
            keep_text(prop::kSpouse, text_of(attr), "X-SPOUSE");
        } else if (n == "X-CHILDREN") {
            keep_text(prop::kChildren, text_of(attr), "X-CHILDREN");
        } else if (n == "X-KELVARO-RINGTONE") {
            keep_text(prop::kRingtone, text_of(attr), "X-KELVARO-RINGTONE");
        } else if (n == "X-KELVARO-FILE-AS" || n == "X-EVOLUTION-FILE-AS") {
            keep_text(prop::kFileAs, text_of(attr), "X-KELVARO-FILE-AS");
        } else if (n == "ADR") {
            // Post office box, extended address and street are the street's lines.
            std::vector<std::string> v = values_of(attr);
            v.resize(7);
            VcardPostal address;
            address.kind = address_kind(types_of(attr), label_of(group), not_kept, "ADR");
            std::string& street = address.parts[platform::kAddressStreet];
            for (int i : {0, 1, 2})
                if (!v[i].empty()) street += (street.empty() ? "" : "\n") + v[i];
            address.parts[platform::kAddressLocality] = v[3];
            address.parts[platform::kAddressRegion] = v[4];
            address.parts[platform::kAddressPostalCode] = v[5];
            address.parts[platform::kAddressCountry] = v[6];
            bool any = false;
            for (std::string& part : address.parts) {
                single_line_ends(part);
                any = any || !part.empty();
            }
            if (any) card.addresses.push_back(std::move(address));
        } else if (n == "LABEL") {
            VcardPostal label;
            label.kind = address_kind(types_of(attr), label_of(group), not_kept, "LABEL");
            label.parts[platform::kAddressStreet] = text_of(attr);
            single_line_ends(label.parts[platform::kAddressStreet]);
            if (!label.parts[platform::kAddressStreet].empty()) labels.push_back(std::move(label));
        } else if (n == "X-ABADR" && group && address_groups.count(lower(group))) {
            continue;  // the country code of its group's address, which names the country
        } else if (n == "X-ABLABEL" && group && labelled_groups.count(lower(group))) {
            continue;  // read with its group's number, web page or address
        } else {
            ++not_kept[n];
        }
    }
    for (VcardPostal& label : labels)
        if (std::none_of(card.addresses.begin(), card.addresses.end(),
                         [&](const VcardPostal& a) { return a.kind == label.kind; }))
            card.addresses.push_back(std::move(label));
    for (const VcardPostal& a : card.addresses)
        for (const std::string& part : a.parts)
            if (!valid_utf8(part)) {
                refusal = "a text is not readable";
                return false;
            }
    if (unreadable > 0) not_kept["lines the library could not read"] += unreadable;
    if (!valid_utf8(text)) ++not_kept["8-bit text outside quoted-printable (characters replaced)"];

    // Folded photo lines take a line break and a space for every 75 characters.
    if (text.size() > kMaxCardText + photo_text + photo_text / 25) {
        refusal = "it is over 1 MB without its photo";
        return false;
    }
    if (!name.given.empty()) item.texts[prop::kFirstName] = name.given;
    if (!name.middle.empty()) item.texts[prop::kMiddleName] = name.middle;
    if (!name.family.empty()) item.texts[prop::kLastName] = name.family;
    if (!name.suffix.empty()) item.texts[prop::kSuffix] = name.suffix;
    // The formatted name is the display name another program showed, often with a title in
    // front ("Mr. John Doe Sr."): a contact with a given or family name is filed under those
    // in the store's order. The formatted name is the file-as name only without them, or when
    // it names the company (a contact shown as its company).
    const bool named = !name.given.empty() || !name.family.empty();
    auto company = item.texts.find(prop::kCompany);
    const bool shown_as_company = company != item.texts.end() && !formatted.empty() &&
                                  squeezed(formatted) == squeezed(company->second);
    if (!formatted.empty() && !item.texts.count(prop::kFileAs) && (!named || shown_as_company))
        item.texts[prop::kFileAs] = formatted;
    for (auto& [id, value] : item.texts) {
        if (!valid_utf8(value)) {
            refusal = "a text is not readable";
            return false;
        }
        single_line_ends(value);
    }
    if (!item.texts.count(prop::kFirstName) && !item.texts.count(prop::kMiddleName) &&
        !item.texts.count(prop::kLastName) && !item.texts.count(prop::kFileAs) &&
        !item.texts.count(prop::kNickname) && !item.texts.count(prop::kCompany)) {
        refusal = "it has no name (N, FN, NICKNAME or ORG)";
        return false;
    }
    return true;
}

}  // namespace kelvaro::device
