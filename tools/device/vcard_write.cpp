// The writing side of the vCard mapping: the contact's properties become the text of a card.
// The text is laid out as the GNOME vCard library lays out a card it writes (the parameter order,
// the quoting, the escapes and the 3.0 folds), so readers see the same cards as when the library
// wrote them; building the library's card for every contact cost more than the rest of an
// export.
#include "vcard_write.h"

#include <libebook-contacts/libebook-contacts.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "hosts/device/contact_fields.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

// 3.0 lines longer than 75 characters are folded: 75, then 74 after each CRLF and blank.
constexpr size_t kFirstFold30 = 75;
constexpr size_t kNextFold30 = 74;
// vCard 2.1 lines are at most 76 characters. A base64 value continues on lines that begin
// with a blank and ends with an empty line; any other long value is written quoted-printable
// with soft line breaks, since 2.1 folding keeps the blank a reader cannot tell from the text.
constexpr size_t kLine21 = 75;

constexpr char kHex[] = "0123456789ABCDEF";

void append_hex_escape(unsigned char c, std::string& out) {
    out += '=';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// Bytes of the UTF-8 sequence a lead byte starts; a stray byte counts as one character.
size_t sequence_length(unsigned char c) {
    if (c < 0xC0) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    if (c < 0xF8) return 4;
    if (c < 0xFC) return 5;
    return c < 0xFE ? 6 : 1;
}

// `count` characters on from `p`, or `end`.
const char* advance(const char* p, const char* end, size_t count) {
    for (; count > 0 && p < end; --count) p += sequence_length(static_cast<unsigned char>(*p));
    return p < end ? p : end;
}

void append_folded_30(std::string_view line, std::string& out) {
    const char* p = line.data();
    const char* const end = p + line.size();
    if (line.size() > kFirstFold30) {
        for (size_t width = kFirstFold30;; width = kNextFold30) {
            const char* cut = advance(p, end, width);
            if (cut == end) break;
            out.append(p, cut);
            out += "\r\n ";
            p = cut;
        }
    }
    out.append(p, end);
    out += "\r\n";
}

// Line ends, ';', ',' and '\' escaped with a backslash (a CR LF is one line end).
void append_escaped_30(std::string_view value, std::string& out) {
    size_t from = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\n' && c != '\r' && c != ';' && c != ',' && c != '\\') continue;
        out.append(value.data() + from, i - from);
        out += '\\';
        out += c == '\n' || c == '\r' ? 'n' : c;
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
        from = i + 1;
    }
    out.append(value.data() + from, value.size() - from);
}

// A parameter value with anything but letters and digits is quoted (without quotes of its own).
void append_param_value_30(std::string_view value, std::string& out) {
    bool plain = true;
    for (char c : value)
        plain = plain && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    if (plain) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value)
        if (c != '"') out += c;
    out += '"';
}

// 2.1 has no escapes for commas or line ends; a ';' or '\' in a value is escaped.
void append_escaped_21(std::string_view value, std::string& out) {
    for (char c : value) {
        if (c == '\\' || c == ';') out += '\\';
        out += c;
    }
}

// A 2.1 line that is long or holds a line end: the value quoted-printable, every line but the
// last ending in an escape and "=" (the library joins a soft break only after an escape). The
// next line begins with the value, not a blank: after a soft break a blank is part of the text.
// The ';' between values and the backslash escapes stay as they are (escaped, a ';' would be
// text), so no line ends on one: the break comes before them.
void append_quoted_21(std::string_view header, std::string_view value, std::string& out) {
    const auto syntax = [](char c) { return c == ';' || c == '\\'; };
    out += header;
    out += ";ENCODING=QUOTED-PRINTABLE:";
    size_t length = header.size() + 27;
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (syntax(value[i])) {
            out += value[i];
            ++length;
            continue;
        }
        const bool plain = c > 32 && c < 127 && c != '=';
        const size_t piece = plain ? 1 : 3;
        size_t run = 0;  // the ';' and '\\' that follow, which go on the same line
        while (i + 1 + run < value.size() && syntax(value[i + 1 + run])) ++run;
        if (i + 1 < value.size() && length + piece + run + 4 > kLine21) {
            append_hex_escape(c, out);
            out += "=\r\n";
            length = 0;
            continue;
        }
        if (plain)
            out += value[i];
        else
            append_hex_escape(c, out);
        length += piece;
    }
    out += "\r\n";
}

void append_base64(std::span<const uint8_t> data, std::string& out) {
    const size_t at = out.size();
    out.resize(at + (data.size() / 3 + 1) * 4 + 4);
    gint state = 0, save = 0;
    char* to = out.data() + at;
    gsize written = g_base64_encode_step(data.data(), data.size(), FALSE, to, &state, &save);
    written += g_base64_encode_close(FALSE, to + written, &state, &save);
    out.resize(at + written);
}

bool ascii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool known_to_21(std::string_view name) {
    std::string_view list = E_VCARD_21_VALID_PROPERTIES;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (list.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// The text of one card, appended to `out`.
class CardText final : public CardProperties {
public:
    CardText(VcardVersion version, FieldTally& not_written, std::string& out)
        : v21_(version == VcardVersion::V21), not_written_(not_written), out_(out) {
        out_ += v21_ ? "BEGIN:VCARD\r\nVERSION:2.1\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    }

    void property(std::string_view name, std::span<const std::string_view> types,
                  std::span<const std::string_view> values, const char* field) override {
        if (v21_)
            property_21(name, types, values);
        else
            property_30(name, types, values, field);
    }

    void photo(std::span<const uint8_t> picture, const char* type) override {
        line_.assign(EVC_PHOTO);
        if (type) {
            line_ += ";TYPE=";
            line_ += type;
        }
        if (!v21_) {
            line_ += ";ENCODING=b:";
            append_base64(picture, line_);
            append_folded_30(line_, out_);
            return;
        }
        line_ += ";ENCODING=BASE64";
        const size_t header = line_.size();
        line_ += ':';
        append_base64(picture, line_);
        if (line_.size() <= kLine21) {
            out_ += line_;
            out_ += "\r\n";
            return;
        }
        out_.append(line_, 0, header);
        out_ += ":\r\n";
        for (size_t at = header + 1; at < line_.size(); at += kLine21 - 1) {
            out_ += ' ';
            out_.append(line_, at, kLine21 - 1);
            out_ += "\r\n";
        }
        out_ += "\r\n";
    }

    void finish() { out_ += "END:VCARD\r\n"; }

private:
    void property_30(std::string_view name, std::span<const std::string_view> types,
                     std::span<const std::string_view> values, const char* field) {
        line_.assign(name);
        if (field) {
            line_ += ";X-KELVARO-FIELD=";
            append_param_value_30(field, line_);
        }
        for (size_t i = 0; i < types.size(); ++i) {
            line_ += i == 0 ? ";TYPE=" : ",";
            append_param_value_30(types[i], line_);
        }
        line_ += ':';
        const char separator = name == EVC_CATEGORIES ? ',' : ';';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) line_ += separator;
            append_escaped_30(values[i], line_);
        }
        append_folded_30(line_, out_);
    }

    void property_21(std::string_view name, std::span<const std::string_view> types,
                     std::span<const std::string_view> values) {
        if (!known_to_21(name)) {
            ++not_written_[std::string(name)];
            return;
        }
        bool plain = true, line_ends = false;
        for (std::string_view v : values) {
            plain = plain && ascii(v);
            // A CR alone ends a line as well for the readers of 2.1 cards.
            line_ends = line_ends || v.find_first_of("\r\n") != std::string_view::npos;
        }
        // 2.1 readers assume ASCII unless told.
        line_.assign(name);
        if (!plain) line_ += ";CHARSET=UTF-8";
        for (std::string_view t : types) {
            line_ += ";TYPE=";
            line_ += t;
        }
        const size_t header = line_.size();
        line_ += ':';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) line_ += ';';
            append_escaped_21(values[i], line_);
        }
        if (!line_ends && line_.size() <= kLine21) {
            out_ += line_;
            out_ += "\r\n";
            return;
        }
        const std::string_view line = line_;
        append_quoted_21(line.substr(0, header), line.substr(header + 1), out_);
    }

    const bool v21_;
    FieldTally& not_written_;
    std::string& out_;
    std::string line_;
};

std::string_view text(const ContactItem& item, uint32_t id) {
    auto t = item.texts.find(id);
    return t == item.texts.end() ? std::string_view() : std::string_view(t->second);
}

const char* image_type(const std::vector<uint8_t>& p) {
    if (p.size() >= 3 && p[0] == 0xFF && p[1] == 0xD8) return "JPEG";
    if (p.size() >= 4 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G') return "PNG";
    if (p.size() >= 4 && p[0] == 'G' && p[1] == 'I' && p[2] == 'F') return "GIF";
    if (p.size() >= 2 && p[0] == 'B' && p[1] == 'M') return "BMP";
    return nullptr;
}

// Passes on the properties that have a value.
class Properties {
public:
    explicit Properties(CardProperties& to) : to_(to) {}

    void add(std::string_view name, std::span<const std::string_view> types,
             std::span<const std::string_view> values, const char* field = nullptr) {
        for (std::string_view v : values)
            if (!v.empty()) {
                to_.property(name, types, values, field);
                return;
            }
    }
    void add(std::string_view name, std::initializer_list<std::string_view> types,
             std::initializer_list<std::string_view> values, const char* field = nullptr) {
        add(name, std::span(types.begin(), types.size()), std::span(values.begin(), values.size()),
            field);
    }

private:
    CardProperties& to_;
};

// The name another program shows: the name parts in their natural order, else the file-as
// name, the company or the nickname.
std::string display_name(const ContactItem& item) {
    std::string natural;
    for (uint32_t id : {prop::kFirstName, prop::kMiddleName, prop::kLastName, prop::kSuffix})
        if (std::string_view part = text(item, id); !part.empty()) {
            if (!natural.empty()) natural += ' ';
            natural += part;
        }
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

void card_properties(const ContactItem& item, CardProperties& to) {
    Properties w(to);
    w.add(EVC_N, {},
          {text(item, prop::kLastName), text(item, prop::kFirstName), text(item, prop::kMiddleName),
           "", text(item, prop::kSuffix)});
    const std::string shown = display_name(item);
    w.add(EVC_FN, {}, {shown});
    // The phone's own order ("Doe, Jane") or a name the user chose.
    if (const std::string_view file_as = text(item, prop::kFileAs); file_as != shown)
        w.add("X-KELVARO-FILE-AS", {}, {file_as});
    w.add(EVC_NICKNAME, {}, {text(item, prop::kNickname)});
    w.add(EVC_ORG, {}, {text(item, prop::kCompany), text(item, prop::kDepartment)});
    w.add(EVC_TITLE, {}, {text(item, prop::kJobTitle)});

    const auto preferred = item.numbers.find(prop::kDefaultNumber);
    for (uint32_t field :
         {prop::kMobile, prop::kBusiness, prop::kBusiness2, prop::kHome, prop::kHome2,
          prop::kBusinessFax, prop::kHomeFax, prop::kCar, prop::kPager, prop::kRadio,
          prop::kCompanyPhone, prop::kAssistant, prop::kSim}) {
        const std::string_view number = text(item, field);
        if (number.empty()) continue;
        std::array<std::string_view, 3> types;
        size_t count = 0;
        for (const char* t : phone_types(field)) types[count++] = t;
        if (preferred != item.numbers.end() && preferred->second == field) types[count++] = "PREF";
        const std::string_view values[] = {number};
        w.add(EVC_TEL, std::span(types.data(), count), values, field_name(field));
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
              {"", "", a.part(platform::kAddressStreet), a.part(platform::kAddressLocality),
               a.part(platform::kAddressRegion), a.part(platform::kAddressPostalCode),
               a.part(platform::kAddressCountry)});
    }
    w.add(EVC_URL, {}, {text(item, prop::kWebPage)});
    w.add(EVC_BDAY, {}, {date(item, "birthday")});
    w.add("X-ANNIVERSARY", {}, {date(item, "anniversary")});
    // Categories are one value each; the store keeps them joined with ", ".
    const std::vector<std::string> categories = categories_of(text(item, prop::kCategories));
    const std::vector<std::string_view> category_values(categories.begin(), categories.end());
    w.add(EVC_CATEGORIES, {}, category_values);
    w.add(EVC_NOTE, {}, {text(item, prop::kNotes)});
    w.add("X-SPOUSE", {}, {text(item, prop::kSpouse)});
    w.add("X-CHILDREN", {}, {text(item, prop::kChildren)});
    w.add("X-KELVARO-RINGTONE", {}, {text(item, prop::kRingtone)});
    if (!item.picture.empty()) to.photo(item.picture, image_type(item.picture));
}

void append_vcard(const ContactItem& item, VcardVersion version, FieldTally& not_written,
                  std::string& out) {
    CardText card(version, not_written, out);
    card_properties(item, card);
    card.finish();
}

std::string write_vcard(const ContactItem& item, VcardVersion version, FieldTally& not_written) {
    std::string out;
    append_vcard(item, version, not_written, out);
    return out;
}

}  // namespace kelvaro::device
