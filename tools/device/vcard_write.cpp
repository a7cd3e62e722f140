// The writing side of the vCard mapping: the contact becomes the library's card, which the
// library writes in the version asked for.
#include "vcard_write.h"

#include <libebook-contacts/libebook-contacts.h>

#include <memory>
#include <string_view>
#include <vector>

#include "hosts/device/contact_fields.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

struct CardDeleter {
    void operator()(EVCard* card) const { g_object_unref(card); }
};

// vCard 2.1 lines are at most 76 characters. A base64 value continues on lines that begin
// with a blank and ends with an empty line; any other long value is written quoted-printable
// with soft line breaks, since 2.1 folding keeps the blank a reader cannot tell from the text.
constexpr size_t kLine21 = 75;

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::string escape_qp(unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {'=', kHex[c >> 4], kHex[c & 15]};
}

std::string folded_line_21(std::string_view line) {
    const size_t colon = line.find(':');
    if (line.size() <= kLine21 || colon == std::string_view::npos) return std::string(line);
    std::string header(line.substr(0, colon));
    const std::string_view value = line.substr(colon + 1);
    const std::string head = upper(header);
    std::string out;
    if (head.find("ENCODING=BASE64") != std::string::npos ||
        head.find("ENCODING=B;") != std::string::npos || head.ends_with("ENCODING=B")) {
        out = header + ":\r\n";
        for (size_t at = 0; at < value.size(); at += kLine21 - 1)
            out += " " + std::string(value.substr(at, kLine21 - 1)) + "\r\n";
        return out + "\r\n";
    }
    if (head.find("QUOTED-PRINTABLE") != std::string::npos) return std::string(line);
    // Every line but the last ends in an escape and "=": the library joins a soft break only
    // after an escape.
    out = header + ";ENCODING=QUOTED-PRINTABLE:";
    size_t length = out.size();
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        const bool last = i + 1 == value.size();
        const bool plain = c > 32 && c < 127 && c != '=';
        std::string piece = plain ? std::string(1, static_cast<char>(c)) : escape_qp(c);
        if (!last && length + piece.size() + 4 > kLine21) {
            piece = escape_qp(c) + "=\r\n";
            length = 0;
        } else {
            length += piece.size();
        }
        out += piece;
    }
    return out;
}

std::string folded_21(std::string_view card) {
    std::string out;
    while (!card.empty()) {
        const size_t end = card.find("\r\n");
        const std::string_view line = card.substr(0, end);
        out += folded_line_21(line);
        if (!out.ends_with("\r\n")) out += "\r\n";
        card = end == std::string_view::npos ? std::string_view() : card.substr(end + 2);
    }
    return out;
}

std::string text(const ContactItem& item, uint32_t id) {
    auto t = item.texts.find(id);
    return t == item.texts.end() ? std::string() : t->second;
}

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

const char* image_type(const std::vector<uint8_t>& p) {
    if (p.size() >= 3 && p[0] == 0xFF && p[1] == 0xD8) return "JPEG";
    if (p.size() >= 4 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G') return "PNG";
    if (p.size() >= 4 && p[0] == 'G' && p[1] == 'I' && p[2] == 'F') return "GIF";
    if (p.size() >= 2 && p[0] == 'B' && p[1] == 'M') return "BMP";
    return nullptr;
}

class CardWriter {
public:
    CardWriter(VcardVersion version, FieldTally& not_written)
        : card_(e_vcard_new()), version_(version), not_written_(not_written) {}

    // Appends NAME with TYPE values and the values (nothing when every value is empty).
    // `field` names the store field, for numbers and addresses that have several.
    void add(const char* name, const std::vector<std::string_view>& types,
             const std::vector<std::string>& values, const char* field = nullptr) {
        bool any = false;
        for (const std::string& v : values) any = any || !v.empty();
        if (!any) return;
        if (version_ == VcardVersion::V21 && !known_to_21(name)) {
            ++not_written_[name];
            return;
        }
        EVCardAttribute* attr = e_vcard_attribute_new(nullptr, name);
        for (std::string_view t : types)
            e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new(EVC_TYPE),
                                                   std::string(t).c_str());
        if (field)
            e_vcard_attribute_add_param_with_value(
                attr, e_vcard_attribute_param_new("X-KELVARO-FIELD"), field);
        bool plain = true;
        for (const std::string& v : values) {
            plain = plain && ascii(v);
            e_vcard_attribute_add_value(
                attr, version_ == VcardVersion::V21 ? escaped_21(v).c_str() : v.c_str());
        }
        // 2.1 readers assume ASCII unless told; the library writes such values quoted-printable.
        if (version_ == VcardVersion::V21 && !plain)
            e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new("CHARSET"),
                                                   "UTF-8");
        e_vcard_append_attribute(card_.get(), attr);
    }

    void add_photo(const std::vector<uint8_t>& picture) {
        if (picture.empty()) return;
        EVCardAttribute* attr = e_vcard_attribute_new(nullptr, EVC_PHOTO);
        e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new(EVC_ENCODING),
                                               version_ == VcardVersion::V21 ? "BASE64" : "b");
        if (const char* type = image_type(picture))
            e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new(EVC_TYPE),
                                                   type);
        e_vcard_attribute_add_value_decoded(attr, reinterpret_cast<const char*>(picture.data()),
                                            static_cast<int>(picture.size()));
        e_vcard_append_attribute(card_.get(), attr);
    }

    std::string finish() {
        gchar* written = e_vcard_to_string(
            card_.get(), version_ == VcardVersion::V21 ? EVC_FORMAT_VCARD_21 : EVC_FORMAT_VCARD_30);
        std::string out(written ? written : "");
        g_free(written);
        if (!out.ends_with("\r\n")) out += "\r\n";
        // The library folds 3.0 lines itself, but writes each 2.1 property on one line.
        return version_ == VcardVersion::V21 ? folded_21(out) : out;
    }

private:
    // The library writes 2.1 values as they are; a ';' in one would split it when read.
    static std::string escaped_21(std::string_view value) {
        std::string out;
        for (char c : value) {
            if (c == '\\' || c == ';') out += '\\';
            out += c;
        }
        return out;
    }

    static bool known_to_21(std::string_view name) {
        std::string_view list = E_VCARD_21_VALID_PROPERTIES;
        while (!list.empty()) {
            const size_t comma = list.find(',');
            if (list.substr(0, comma) == name) return true;
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
        return false;
    }

    std::unique_ptr<EVCard, CardDeleter> card_;
    VcardVersion version_;
    FieldTally& not_written_;
};

// The name another program shows: the name parts in their natural order, else the file-as
// name, the company or the nickname.
std::string display_name(const ContactItem& item) {
    std::string natural;
    for (uint32_t id : {prop::kFirstName, prop::kMiddleName, prop::kLastName, prop::kSuffix})
        if (std::string part = text(item, id); !part.empty())
            natural += (natural.empty() ? "" : " ") + part;
    for (uint32_t id : {prop::kFileAs, prop::kCompany, prop::kNickname})
        if (natural.empty()) natural = text(item, id);
    return natural;
}

const char* field_name(uint32_t id) {
    for (const ContactField& f : contact_fields())
        if (f.id == id) return f.name;
    return nullptr;
}

std::string date(const ContactItem& item, const char* field) {
    return field_value(item, *find_contact_field(field));
}

}  // namespace

std::string write_vcard(const ContactItem& item, VcardVersion version, FieldTally& not_written) {
    CardWriter w(version, not_written);
    w.add(EVC_N, {},
          {text(item, prop::kLastName), text(item, prop::kFirstName), text(item, prop::kMiddleName),
           "", text(item, prop::kSuffix)});
    const std::string shown = display_name(item);
    w.add(EVC_FN, {}, {shown});
    // The phone's own order ("Doe, Jane") or a name the user chose.
    if (const std::string file_as = text(item, prop::kFileAs); file_as != shown)
        w.add("X-KELVARO-FILE-AS", {}, {file_as});
    w.add(EVC_NICKNAME, {}, {text(item, prop::kNickname)});
    w.add(EVC_ORG, {}, {text(item, prop::kCompany), text(item, prop::kDepartment)});
    w.add(EVC_TITLE, {}, {text(item, prop::kJobTitle)});

    const auto preferred = item.numbers.find(prop::kDefaultNumber);
    for (uint32_t field :
         {prop::kMobile, prop::kBusiness, prop::kBusiness2, prop::kHome, prop::kHome2,
          prop::kBusinessFax, prop::kHomeFax, prop::kCar, prop::kPager, prop::kRadio,
          prop::kCompanyPhone, prop::kAssistant, prop::kSim}) {
        const std::string number = text(item, field);
        if (number.empty()) continue;
        std::span<const char* const> types = phone_types(field);
        const bool pref = preferred != item.numbers.end() && preferred->second == field;
        std::vector<std::string_view> type_list(types.begin(), types.end());
        if (pref) type_list.push_back("PREF");
        w.add(EVC_TEL, type_list, {number}, field_name(field));
    }
    for (uint32_t field : {prop::kEmail1, prop::kEmail2, prop::kEmail3})
        w.add(EVC_EMAIL, {"INTERNET"}, {text(item, field)}, field_name(field));
    for (uint32_t field : {prop::kIm1, prop::kIm2, prop::kIm3})
        w.add("IMPP", {}, {text(item, field)}, field_name(field));
    // Postal addresses without a post office box or extended address: the street keeps every
    // line of its own.
    for (int k = 0; k < platform::kAddressKindCount; ++k) {
        static constexpr std::string_view kTypes[] = {"HOME", "WORK", "OTHER"};
        const PostalAddress a = address_of(item, static_cast<platform::AddressKind>(k));
        w.add(EVC_ADR, {kTypes[k]},
              {"", "", std::string(a.part(platform::kAddressStreet)),
               std::string(a.part(platform::kAddressLocality)),
               std::string(a.part(platform::kAddressRegion)),
               std::string(a.part(platform::kAddressPostalCode)),
               std::string(a.part(platform::kAddressCountry))});
    }
    w.add(EVC_URL, {}, {text(item, prop::kWebPage)});
    w.add(EVC_BDAY, {}, {date(item, "birthday")});
    w.add("X-ANNIVERSARY", {}, {date(item, "anniversary")});
    // Categories are one value each; the store keeps them joined with ", ".
    w.add(EVC_CATEGORIES, {}, categories_of(text(item, prop::kCategories)));
    w.add(EVC_NOTE, {}, {text(item, prop::kNotes)});
    w.add("X-SPOUSE", {}, {text(item, prop::kSpouse)});
    w.add("X-CHILDREN", {}, {text(item, prop::kChildren)});
    w.add("X-KELVARO-RINGTONE", {}, {text(item, prop::kRingtone)});
    w.add_photo(item.picture);
    return w.finish();
}

}  // namespace kelvaro::device
