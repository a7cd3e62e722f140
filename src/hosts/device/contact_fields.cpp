/*
 * Maps the field names used by the editor and the device tool to store properties, and converts
 * between "FIELD=VALUE" text and a ContactItem. apply_field checks the assignment and then sends
 * it one of four ways: the picture is read from a file, the default number is stored as a phone
 * field's property id, file-time properties are parsed as dates, and everything else is kept as
 * text. field_value reverses this, formatting dates back and naming the default phone field. The
 * address helpers find an address property by trying every kind and part pair through
 * platform::address_property.
 */
#include "hosts/device/contact_fields.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

#include "config/time_convert.h"
#include "config/utf8.h"
#include "contacts/no_year.h"
#include "hosts/device/contact_photo.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

// The entry order here is the order contact_fields returns. The names are matched exactly, case
// included, by find_contact_field. "photo" is handled apart from texts and numbers.
constexpr std::array<ContactField, 53> kFields = {{
    {"first", prop::kFirstName, "First name"},
    {"middle", prop::kMiddleName, "Middle name"},
    {"last", prop::kLastName, "Last name"},
    {"file_as", prop::kFileAs, "File as"},
    {"suffix", prop::kSuffix, "Suffix"},
    {"nickname", prop::kNickname, "Nickname"},
    {"company", prop::kCompany, "Company"},
    {"department", prop::kDepartment, "Department"},
    {"job_title", prop::kJobTitle, "Job title"},
    {"mobile", prop::kMobile, "Mobile"},
    {"business", prop::kBusiness, "Work"},
    {"business2", prop::kBusiness2, "Work 2"},
    {"home", prop::kHome, "Home"},
    {"home2", prop::kHome2, "Home 2"},
    {"business_fax", prop::kBusinessFax, "Work fax"},
    {"home_fax", prop::kHomeFax, "Home fax"},
    {"car", prop::kCar, "Car"},
    {"radio", prop::kRadio, "Radio"},
    {"sim", prop::kSim, "SIM"},
    {"company_phone", prop::kCompanyPhone, "Company phone"},
    {"assistant", prop::kAssistant, "Assistant"},
    {"pager", prop::kPager, "Pager"},
    {"default", prop::kDefaultNumber, "Default number"},
    {"web", prop::kWebPage, "Web page"},
    {"categories", prop::kCategories, "Categories"},
    {"email1", prop::kEmail1, "E-mail"},
    {"email2", prop::kEmail2, "E-mail 2"},
    {"email3", prop::kEmail3, "E-mail 3"},
    {"im1", prop::kIm1, "Messenger"},
    {"im2", prop::kIm2, "Messenger 2"},
    {"im3", prop::kIm3, "Messenger 3"},
    {"spouse", prop::kSpouse, "Spouse"},
    {"children", prop::kChildren, "Children"},
    {"birthday", prop::kBirthday, "Birthday"},
    {"anniversary", prop::kAnniversary, "Anniversary"},
    {"ringtone", prop::kRingtone, "Ringtone"},
    {"notes", prop::kNotes, "Notes"},
    {"home_street", prop::kHomeStreet, "Home street"},
    {"home_city", prop::kHomeLocality, "Home city"},
    {"home_region", prop::kHomeRegion, "Home region"},
    {"home_postcode", prop::kHomePostalCode, "Home postcode"},
    {"home_country", prop::kHomeCountry, "Home country"},
    {"work_street", prop::kWorkStreet, "Work street"},
    {"work_city", prop::kWorkLocality, "Work city"},
    {"work_region", prop::kWorkRegion, "Work region"},
    {"work_postcode", prop::kWorkPostalCode, "Work postcode"},
    {"work_country", prop::kWorkCountry, "Work country"},
    {"other_street", prop::kOtherStreet, "Other street"},
    {"other_city", prop::kOtherLocality, "Other city"},
    {"other_region", prop::kOtherRegion, "Other region"},
    {"other_postcode", prop::kOtherPostalCode, "Other postcode"},
    {"other_country", prop::kOtherCountry, "Other country"},
    {"photo", prop::kPicture, "Photo"},
}};

}  // namespace

// A linear scan over the thirteen phone properties, fax numbers included. The default-number check
// and the caller-name lookup both depend on this set.
bool is_phone_property(uint32_t id) {
    for (uint32_t p : {prop::kMobile, prop::kBusiness, prop::kBusiness2, prop::kHome, prop::kHome2,
                       prop::kBusinessFax, prop::kHomeFax, prop::kCar, prop::kRadio, prop::kSim,
                       prop::kCompanyPhone, prop::kAssistant, prop::kPager})
        if (p == id) return true;
    return false;
}

// Pairs are tried kind by kind, part by part, and the first match fills both outputs. On false,
// `kind` and `part` are left as they were.
bool address_slot(uint32_t id, platform::AddressKind& kind, platform::AddressPart& part) {
    for (int k = 0; k < platform::kAddressKindCount; ++k)
        for (int p = 0; p < platform::kAddressPartCount; ++p)
            if (platform::address_property(static_cast<platform::AddressKind>(k),
                                           static_cast<platform::AddressPart>(p)) == id) {
                kind = static_cast<platform::AddressKind>(k);
                part = static_cast<platform::AddressPart>(p);
                return true;
            }
    return false;
}

bool is_address_property(uint32_t id) {
    platform::AddressKind kind{};
    platform::AddressPart part{};
    return address_slot(id, kind, part);
}

// Each part is taken from `texts` at its property, indexed by part number; a part with no text
// stays empty.
PostalAddress address_of(const ContactItem& item, platform::AddressKind kind) {
    PostalAddress a;
    a.kind = kind;
    for (int p = 0; p < platform::kAddressPartCount; ++p) {
        auto t = item.texts.find(
            platform::address_property(kind, static_cast<platform::AddressPart>(p)));
        if (t != item.texts.end()) a.parts[p] = t->second;
    }
    return a;
}

namespace {

// YYYY-MM-DD, or --MM-DD for a day without a year (stored in the year kNoYear).
bool parse_date(std::string_view text, uint64_t& file_time) {
    // For "--03-14", substr(1) gives "-03-14" and kNoYear is put in front of it, so the date
    // parses like any other. `text` then points into `with_year`, which must outlive the loop.
    std::string with_year;
    if (text.starts_with("--")) {
        with_year = std::to_string(kNoYear) + std::string(text.substr(1));
        text = with_year;
    }
    int parts[3] = {0, 0, 0};
    size_t pos = 0;
    // The first two numbers end at the next '-', the last at the end of the text. from_chars must
    // consume each span exactly, so an empty part or trailing junk fails. "1990-7-04" gives 1990,
    // 7, 4.
    for (int i = 0; i < 3; ++i) {
        size_t end = i < 2 ? text.find('-', pos) : text.size();
        if (end == std::string_view::npos) return false;
        auto [p, ec] = std::from_chars(text.data() + pos, text.data() + end, parts[i]);
        if (ec != std::errc() || p != text.data() + end) return false;
        pos = end + 1;
    }
    const int y = parts[0], m = parts[1], d = parts[2];
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // kDays allows February 29 for every year; the next line keeps it only in Gregorian leap
    // years. So 1900-02-29 is refused and 2000-02-29 is accepted.
    if (y < 1601 || y > 9999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    if (m == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return false;
    file_time = file_time_from_date(y, m, d);
    return true;
}

}  // namespace

std::span<const ContactField> contact_fields() {
    return kFields;
}

const ContactField* find_contact_field(std::string_view name) {
    for (const ContactField& f : contact_fields())
        if (name == f.name) return &f;
    return nullptr;
}

// The error lists every field name so the user can see which ones are valid. Without an '=', the
// whole assignment is reported as the name.
bool apply_field(ContactItem& item, std::string_view assignment, std::string& error) {
    const size_t eq = assignment.find('=');
    const std::string_view name = assignment.substr(0, eq);
    const ContactField* field = eq == std::string_view::npos ? nullptr : find_contact_field(name);
    if (!field) {
        error = (eq == std::string_view::npos ? "expected FIELD=VALUE: " : "unknown field: ") +
                std::string(name) + " (fields:";
        for (const ContactField& f : contact_fields()) error += std::string(" ") + f.name;
        error += ")";
        return false;
    }
    // Only the first '=' splits the assignment, so "notes=a=b" stores "a=b".
    const std::string_view value = assignment.substr(eq + 1);
    const uint32_t id = field->id;
    // UTF-8 is checked before any kind of field is handled, the photo's path included.
    if (!valid_utf8(value)) {
        error = std::string(name) + ": the value is not UTF-8";
        return false;
    }
    if (id == prop::kPicture) {
        // The old picture is dropped first, so an empty value simply removes it.
        item.picture.clear();
        if (value.empty()) return true;
        if (!read_contact_photo(std::string(value), item.picture, error)) {
            error = "photo: " + error;
            return false;
        }
        return true;
    }
    // A property lives in only one of the two maps, so erasing from both removes it whichever kind
    // it is.
    if (value.empty()) {
        item.texts.erase(id);
        item.numbers.erase(id);
        return true;
    }
    // The value is another field's name: "default=mobile" stores kMobile's id, while
    // "default=email1" is refused because it is not a phone field.
    if (id == prop::kDefaultNumber) {
        const ContactField* phone = find_contact_field(value);
        if (!phone || !is_phone_property(phone->id)) {
            error = "default: not a phone field: " + std::string(value);
            return false;
        }
        item.numbers[id] = phone->id;
        return true;
    }
    if (platform::property_type(id) == platform::kTypeFileTime) {
        uint64_t file_time = 0;
        if (!parse_date(value, file_time)) {
            error = std::string(name) +
                    ": expected a date YYYY-MM-DD or --MM-DD: " + std::string(value);
            return false;
        }
        item.numbers[id] = file_time;
        return true;
    }
    // Any other field is stored verbatim, replacing what was there.
    item.texts[id] = std::string(value);
    return true;
}

// Texts are looked up before numbers, and an absent field gives "". The photo is shown as its byte
// count, for example "2048 bytes".
std::string field_value(const ContactItem& item, const ContactField& field) {
    const uint32_t id = field.id;
    if (id == prop::kPicture)
        return item.picture.empty() ? "" : std::to_string(item.picture.size()) + " bytes";
    if (auto t = item.texts.find(id); t != item.texts.end()) return t->second;
    auto n = item.numbers.find(id);
    if (n == item.numbers.end()) return "";
    // The stored property id is mapped back to its field name. It gives "" when the id names no
    // phone field.
    if (id == prop::kDefaultNumber) {
        for (const ContactField& f : contact_fields())
            if (f.id == n->second && is_phone_property(f.id)) return f.name;
        return "";
    }
    // The date is decoded with offset 0. A year of kNoYear prints as "--MM-DD", the same form
    // parse_date accepts.
    const CivilTime t = civil_from_file_time(n->second, 0);
    char date[16];
    if (t.year == kNoYear)
        std::snprintf(date, sizeof date, "--%02d-%02d", t.month, t.day);
    else
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.year, t.month, t.day);
    return date;
}

}  // namespace kelvaro::device
