// Merging a contact with its server card. The card is read and changed with the GNOME contacts
// stack's vCard library, as import and export do.
#include "sync/card_merge.h"

#include <libebook-contacts/libebook-contacts.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>

#include "hosts/device/contact_fields.h"
#include "hosts/device/file_as.h"
#include "platform/contact_store.h"
#include "vcard_read.h"
#include "vcard_write.h"

namespace kelvaro::device::sync {

namespace {

namespace prop = platform::prop;

// A field's value as one comparable text; "" when the contact has none.
std::string field_text(const ContactItem& item, uint32_t id) {
    // The picture counts as its raw bytes. A number property wins over a text with the same id. A
    // missing field gives "", so a missing field and an empty text compare as equal.
    if (id == prop::kPicture) return std::string(item.picture.begin(), item.picture.end());
    if (auto n = item.numbers.find(id); n != item.numbers.end()) return std::to_string(n->second);
    if (auto t = item.texts.find(id); t != item.texts.end()) return t->second;
    return {};
}

// Both maps are cleared first, so a field the source lacks is also removed from the target. The
// picture is copied whole, even when it is empty.
void copy_field(ContactItem& to, const ContactItem& from, uint32_t id) {
    if (id == prop::kPicture) {
        to.picture = from.picture;
        return;
    }
    to.numbers.erase(id);
    to.texts.erase(id);
    if (auto n = from.numbers.find(id); n != from.numbers.end()) to.numbers[id] = n->second;
    if (auto t = from.texts.find(id); t != from.texts.end()) to.texts[id] = t->second;
}

struct CardDeleter {
    // Drops the one reference the Card owns when it goes out of scope.
    void operator()(EVCard* card) const { g_object_unref(card); }
};
using Card = std::unique_ptr<EVCard, CardDeleter>;

Card parse(const std::string& text) {
    // Empty text gives a new empty card rather than parsing an empty string.
    return Card(text.empty() ? e_vcard_new() : e_vcard_new_from_string(text.c_str()));
}

// Upper-cases ASCII letters only, and turns null into "", so vCard property names compare without
// regard to case.
std::string upper(const char* s) {
    std::string out(s ? s : "");
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

// Properties that name one value each, with the other programs' names for the same field.
const std::vector<std::vector<std::string>>& single_properties() {
    // Each inner list is one field: our name first, then other programs' names for the same field.
    // When that field changes, patch_card replaces all of these names together.
    static const std::vector<std::vector<std::string>> names = {
        {"N"},
        {"FN"},
        {"X-KELVARO-FILE-AS", "X-EVOLUTION-FILE-AS"},
        {"NICKNAME"},
        {"ORG"},
        {"TITLE"},
        {"URL"},
        {"BDAY"},
        {"X-ANNIVERSARY", "ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY"},
        {"CATEGORIES"},
        {"NOTE"},
        {"X-SPOUSE", "X-EVOLUTION-SPOUSE"},
        {"X-CHILDREN"},
        {"X-KELVARO-RINGTONE"},
        {"PHOTO"},
    };
    return names;
}

// Properties that may come several times: each value is its own.
bool is_listed(const std::string& name) {
    static const std::set<std::string> names = {
        "TEL",   "EMAIL",   "ADR",     "IMPP",          "X-AIM", "X-ICQ",      "X-JABBER",
        "X-MSN", "X-YAHOO", "X-SKYPE", "X-GOOGLE-TALK", "X-SIP", "X-GADUGADU", "X-MATRIX"};
    return names.count(name) > 0;
}

// Joins structured values with ';'. An N of "Smith", "Robert" and three empty parts gives
// "Smith;Robert;;;".
std::string values_text(EVCardAttribute* attr) {
    std::string out;
    for (GList* v = e_vcard_attribute_get_values(attr); v; v = v->next) {
        if (v != e_vcard_attribute_get_values(attr)) out += ';';
        out += static_cast<const char*>(v->data);
    }
    return out;
}

// A listed value as compared: without a "tel:" or "mailto:" scheme, in lower case for
// addresses.
std::string listed_value(EVCardAttribute* attr) {
    std::string value = values_text(attr);
    const std::string name = upper(e_vcard_attribute_get_name(attr));
    std::string low = value;
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "tel:+7900…" gives "+7900…" with its original case. "MAILTO:Bob@X" gives "bob@x", and a
    // plain EMAIL is lower-cased too.
    if (low.starts_with("tel:")) return value.substr(4);
    if (low.starts_with("mailto:")) return low.substr(7);
    return name == "EMAIL" ? low : value;
}

// What our own writing of a listed property says: the value, the field it names and whether it
// is the preferred number.
std::string listed_key(EVCardAttribute* attr) {
    // Name, value, field parameter and pref flag, separated by newlines. Two attributes match only
    // when all four agree.
    std::string key = upper(e_vcard_attribute_get_name(attr)) + "\n" + listed_value(attr);
    if (GList* field = e_vcard_attribute_get_param(attr, "X-KELVARO-FIELD"))
        key += "\n" + std::string(static_cast<const char*>(field->data));
    if (e_vcard_attribute_has_type(attr, "PREF")) key += "\npref";
    return key;
}

std::vector<EVCardAttribute*> attributes(EVCard* card) {
    std::vector<EVCardAttribute*> out;
    for (GList* l = e_vcard_get_attributes(card); l; l = l->next)
        out.push_back(static_cast<EVCardAttribute*>(l->data));
    return out;
}

// Renders the named properties, with their parameters and values, in card order. The text is used
// only to compare two cards, so a change of order also counts as a change.
std::string rendering(EVCard* card, const std::vector<std::string>& names) {
    std::string out;
    for (EVCardAttribute* attr : attributes(card)) {
        const std::string name = upper(e_vcard_attribute_get_name(attr));
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        std::string params;
        for (GList* p = e_vcard_attribute_get_params(attr); p; p = p->next) {
            auto* param = static_cast<EVCardAttributeParam*>(p->data);
            params += upper(e_vcard_attribute_param_get_name(param)) + "=";
            for (GList* v = e_vcard_attribute_param_get_values(param); v; v = v->next)
                params += static_cast<const char*>(v->data) + std::string(",");
        }
        out += name + ";" + params + ":" + values_text(attr) + "\n";
    }
    return out;
}

void remove_named(EVCard* card, const std::vector<std::string>& names) {
    // attributes() takes a snapshot, so removing attributes does not disturb the list the loop
    // walks.
    for (EVCardAttribute* attr : attributes(card))
        if (std::find(names.begin(), names.end(), upper(e_vcard_attribute_get_name(attr))) !=
            names.end())
            e_vcard_remove_attribute(card, attr);
}

void append_named(EVCard* to, EVCard* from, const std::vector<std::string>& names) {
    for (EVCardAttribute* attr : attributes(from))
        if (std::find(names.begin(), names.end(), upper(e_vcard_attribute_get_name(attr))) !=
            names.end())
            e_vcard_append_attribute(to, e_vcard_attribute_copy(attr));
}

// The honorific prefix the phone has no place for stays in the card's new name.
void keep_name_prefix(EVCard* card, const std::string& prefix) {
    if (prefix.empty()) return;
    EVCardAttribute* n = e_vcard_get_attribute(card, EVC_N);
    if (!n) return;
    std::vector<std::string> values;
    for (GList* v = e_vcard_attribute_get_values(n); v; v = v->next)
        values.emplace_back(static_cast<const char*>(v->data));
    // Pads N to five parts so index 3, the honorific prefix in vCard's N order, always exists.
    values.resize(5);
    values[3] = prefix;
    e_vcard_attribute_remove_values(n);
    for (const std::string& v : values) e_vcard_attribute_add_value(n, v.c_str());
}

std::string name_prefix(EVCard* card) {
    EVCardAttribute* n = e_vcard_get_attribute(card, EVC_N);
    if (!n) return {};
    GList* v = e_vcard_attribute_get_values(n);
    // Skips three values to reach the fourth; an N with fewer parts gives "".
    for (int i = 0; v && i < 3; ++i) v = v->next;
    return v ? static_cast<const char*>(v->data) : "";
}

}  // namespace

bool card_item(const std::string& card, const NumberMatcher& numbers, ContactItem& item,
               std::string& refusal) {
    VcardContact read;
    FieldTally not_kept;
    // The item is reset before reading, so a refused card leaves it empty, and `refusal` holds the
    // reason.
    item = ContactItem{};
    if (!read_vcard(card, read, not_kept, refusal)) return false;
    place_contact(item, read, false, numbers, not_kept);
    // The store files a contact saved without a file-as name under one it composes.
    if (!item.texts.count(prop::kFileAs))
        if (std::string file_as = compose_file_as(item, FileAsOrder::LastFirst); !file_as.empty())
            item.texts[prop::kFileAs] = std::move(file_as);
    // The contact is built from the card alone, unlike merge_card_into, which places the card onto
    // an existing contact and passes true.
    return true;
}

bool merge_card_into(ContactItem& contact, const std::string& card, const NumberMatcher& numbers) {
    VcardContact read;
    FieldTally not_kept;
    std::string refusal;
    // A refused card leaves `contact` untouched, and the refusal text is dropped.
    if (!read_vcard(card, read, not_kept, refusal)) return false;
    place_contact(contact, read, true, numbers, not_kept);
    return true;
}

bool same_fields(const ContactItem& a, const ContactItem& b) {
    // Compares through field_text, so a missing field and an empty one count as the same.
    for (const ContactField& f : contact_fields())
        if (field_text(a, f.id) != field_text(b, f.id)) return false;
    return true;
}

ContactItem merge_items(const ContactItem& base, const ContactItem& phone,
                        const ContactItem& server, bool phone_changed, Prefer prefer,
                        std::vector<std::string>& conflicts) {
    // Starts from the phone's item, so any property not listed in contact_fields keeps the phone's
    // value.
    ContactItem result = phone;
    for (const ContactField& f : contact_fields()) {
        const std::string b = field_text(base, f.id);
        const std::string p = field_text(phone, f.id);
        const std::string s = field_text(server, f.id);
        // If the server did not change the field since `base`, or both sides agree, nothing is
        // done.
        if (s == b || p == s) continue;  // the phone's value stands
        // The server changed the field and the phone did not: the server's value is taken. When
        // `phone_changed` is false, every server change is taken this way.
        if (!phone_changed || p == b) {
            copy_field(result, server, f.id);
            continue;
        }
        // Both sides changed the field to different values; for example base "A", phone "B",
        // server "C". The field's name is recorded, and the server's value wins only under
        // Prefer::Server.
        conflicts.push_back(f.name);
        if (prefer == Prefer::Server) copy_field(result, server, f.id);
    }
    return result;
}

std::string patch_card(const std::string& card, const ContactItem& before, const ContactItem& after,
                       const std::string& uid) {
    FieldTally ignored;
    Card target = parse(card);
    // `before` and `after` are both written by the same writer, so their renderings differ only
    // where the phone's fields differ.
    Card old_card = parse(write_vcard(before, VcardVersion::V30, ignored));
    Card new_card = parse(write_vcard(after, VcardVersion::V30, ignored));
    // A server card without a UID gets the one passed in.
    if (!e_vcard_get_attribute(target.get(), EVC_UID)) {
        EVCardAttribute* attr = e_vcard_attribute_new(nullptr, EVC_UID);
        e_vcard_attribute_add_value(attr, uid.c_str());
        e_vcard_append_attribute(target.get(), attr);
    }
    for (const std::vector<std::string>& names : single_properties()) {
        // A field the phone left alone keeps the server's own wording, even if the server spells
        // it differently from our writer.
        if (rendering(old_card.get(), names) == rendering(new_card.get(), names)) continue;
        // The prefix is read before N is removed, because removing N also drops it.
        const std::string prefix = names[0] == "N" ? name_prefix(target.get()) : "";
        remove_named(target.get(), names);
        append_named(target.get(), new_card.get(), names);
        if (names[0] == "N") keep_name_prefix(target.get(), prefix);
    }
    // Numbers and addresses: the ones the phone dropped or changed leave the card, the ones it
    // added join it; the server's others stay as they are.
    std::multiset<std::string> new_keys;
    for (EVCardAttribute* attr : attributes(new_card.get()))
        if (is_listed(upper(e_vcard_attribute_get_name(attr)))) new_keys.insert(listed_key(attr));
    for (EVCardAttribute* attr : attributes(old_card.get())) {
        const std::string name = upper(e_vcard_attribute_get_name(attr));
        if (!is_listed(name)) continue;
        auto same = new_keys.find(listed_key(attr));
        if (same != new_keys.end()) {
            new_keys.erase(same);
            continue;
        }
        // Removal matches name and value only, ignoring the field parameter and pref flag, and
        // removes the first match. If the server no longer has the value, nothing is removed.
        const std::string value = listed_value(attr);
        for (EVCardAttribute* mine : attributes(target.get())) {
            if (upper(e_vcard_attribute_get_name(mine)) == name && listed_value(mine) == value) {
                e_vcard_remove_attribute(target.get(), mine);
                break;
            }
        }
    }
    for (EVCardAttribute* attr : attributes(new_card.get())) {
        if (!is_listed(upper(e_vcard_attribute_get_name(attr)))) continue;
        // Keys left in new_keys are additions. Erasing each key as it is used means an attribute
        // appears once per time it was added.
        auto added = new_keys.find(listed_key(attr));
        if (added == new_keys.end()) continue;
        new_keys.erase(added);
        e_vcard_append_attribute(target.get(), e_vcard_attribute_copy(attr));
    }
    // Written as 3.0 unless the server's card said otherwise.
    std::string version = "3.0";
    if (EVCardAttribute* v = e_vcard_get_attribute(target.get(), EVC_VERSION))
        if (GList* value = e_vcard_attribute_get_values(v))
            version = static_cast<const char*>(value->data);
    // The old VERSION line is removed so only the 3.0 writer's own VERSION line remains. That line
    // is then found and rewritten back to the server's version.
    remove_named(target.get(), {"VERSION"});
    gchar* written = e_vcard_to_string(target.get(), EVC_FORMAT_VCARD_30);
    std::string out(written ? written : "");
    g_free(written);
    if (version != "3.0") {
        const size_t at = out.find("VERSION:3.0");
        // 11 is the length of "VERSION:3.0".
        if (at != std::string::npos) out.replace(at, 11, "VERSION:" + version);
    }
    // The card always ends with CRLF.
    if (!out.ends_with("\r\n")) out += "\r\n";
    return out;
}

std::string new_uid() {
    // Uses std::random_device, so unlike Dice the result differs on every call.
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string uid;
    for (int i = 0; i < 32; ++i) {
        // Dashes before digits 8, 12, 16 and 20 give an 8-4-4-4-12 layout of 32 hex digits.
        if (i == 8 || i == 12 || i == 16 || i == 20) uid += '-';
        uid += "0123456789abcdef"[digit(random)];
    }
    return "kelvaro-" + uid;
}

}  // namespace kelvaro::device::sync
