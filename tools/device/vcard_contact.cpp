/*
 * Merges one parsed vCard into a phone contact's fields. place_contact copies the card's plain
 * texts, numbers and photo into fields the contact lacks, and tallies each conflict. It then puts
 * each phone number, e-mail, messenger and postal address into a free slot of its kind, with spare
 * slots as a fallback, and unions the categories. With skip_known, a value the contact already
 * holds is not added again. Numbers are compared by the matcher, e-mail and messenger addresses
 * ignoring case, and postal addresses part by part. The tables map each phone kind to its
 * candidate fields, and each field to the TEL types it carries.
 */
#include "vcard_contact.h"

#include <algorithm>
#include <array>

#include "contacts/number_match.h"
#include "hosts/device/contact_fields.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

// Each kind's candidate fields, in order of preference. Both fax lists name both fax fields, so a
// second fax of one kind takes the other kind's field.
constexpr uint32_t kMobileFields[] = {prop::kMobile};
constexpr uint32_t kWorkFields[] = {prop::kBusiness, prop::kBusiness2};
constexpr uint32_t kHomeFields[] = {prop::kHome, prop::kHome2};
constexpr uint32_t kWorkFaxFields[] = {prop::kBusinessFax, prop::kHomeFax};
constexpr uint32_t kHomeFaxFields[] = {prop::kHomeFax, prop::kBusinessFax};
constexpr uint32_t kCarFields[] = {prop::kCar};
constexpr uint32_t kPagerFields[] = {prop::kPager};
constexpr uint32_t kOtherFields[] = {prop::kRadio};
constexpr uint32_t kCompanyFields[] = {prop::kCompanyPhone};
constexpr uint32_t kAssistantFields[] = {prop::kAssistant};
constexpr uint32_t kSimFields[] = {prop::kSim};
// Where a number goes when the fields of its kind are taken: better under "other" than lost.
constexpr uint32_t kSpareFields[] = {prop::kRadio, prop::kHome2, prop::kBusiness2};

// The TEL types of one phone field; only the first `count` entries of `types` are meaningful.
struct PhoneTypes {
    uint32_t field;
    std::array<const char*, 2> types;
    size_t count;
};
// phone_types returns the first entry whose field matches, so each field should appear only once.
constexpr PhoneTypes kPhoneTypes[] = {
    {prop::kMobile, {"CELL"}, 1},
    {prop::kBusiness, {"WORK", "VOICE"}, 2},
    {prop::kBusiness2, {"WORK", "VOICE"}, 2},
    {prop::kHome, {"HOME", "VOICE"}, 2},
    {prop::kHome2, {"HOME", "VOICE"}, 2},
    {prop::kBusinessFax, {"WORK", "FAX"}, 2},
    {prop::kHomeFax, {"HOME", "FAX"}, 2},
    {prop::kCar, {"CAR"}, 1},
    {prop::kPager, {"PAGER"}, 1},
    {prop::kRadio, {"OTHER"}, 1},
    {prop::kCompanyPhone, {"WORK", "X-COMPANY"}, 2},
    {prop::kAssistant, {"X-ASSISTANT"}, 1},
    {prop::kSim, {"X-SIM"}, 1},
};

// The vCard property a single store field comes from, for the tally of values not kept.
const char* vcard_name(uint32_t id) {
    // Fields without a case of their own, such as the name parts, are tallied as "N".
    switch (id) {
        case prop::kFileAs:
            return "X-KELVARO-FILE-AS";
        case prop::kNickname:
            return "NICKNAME";
        case prop::kCompany:
        case prop::kDepartment:
            return "ORG";
        case prop::kJobTitle:
            return "TITLE";
        case prop::kWebPage:
            return "URL";
        case prop::kSpouse:
            return "X-SPOUSE";
        case prop::kChildren:
            return "X-CHILDREN";
        case prop::kRingtone:
            return "X-KELVARO-RINGTONE";
        case prop::kNotes:
            return "NOTE";
        case prop::kBirthday:
            return "BDAY";
        case prop::kAnniversary:
            return "ANNIVERSARY";
        default:
            return "N";
    }
}

bool has(const std::vector<std::string>& types, std::string_view t) {
    return std::find(types.begin(), types.end(), t) != types.end();
}

bool same_address(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

// Adds the address to its named field, else the first free of `fields`, unless one of them
// holds it already.
bool place_address(ContactItem& target, std::span<const uint32_t> fields,
                   const VcardAddress& address, bool skip_known) {
    const std::string& value = address.value;
    // With skip_known, a value already held in any of the fields counts as placed, so nothing is
    // added and the caller tallies nothing.
    if (skip_known)
        for (uint32_t f : fields)
            if (auto t = target.texts.find(f);
                t != target.texts.end() && same_address(t->second, value))
                return true;
    // The card's own field is used only when it is one of `fields` and still empty. Otherwise the
    // value goes to the first empty field in order, e.g. an e-mail for kEmail1 lands in kEmail2
    // when kEmail1 is taken.
    if (std::find(fields.begin(), fields.end(), address.field) != fields.end() &&
        !target.texts.count(address.field)) {
        target.texts[address.field] = value;
        return true;
    }
    for (uint32_t f : fields)
        if (!target.texts.count(f)) {
            target.texts[f] = value;
            return true;
        }
    // Every field is taken, so the caller tallies the value as not kept.
    return false;
}

// Puts the address into the contact: its own kind when the contact has no address of it, else
// the first free kind of other, home, work. A contact that has the same address (every part
// equal) already needs nothing when `skip_known`.
bool place_postal(ContactItem& target, const VcardPostal& address, bool skip_known) {
    using platform::AddressKind;
    // One part of one address kind; null when the contact has no text for it.
    auto part_of = [&target](AddressKind kind, int part) -> const std::string* {
        auto t = target.texts.find(
            platform::address_property(kind, static_cast<platform::AddressPart>(part)));
        return t == target.texts.end() ? nullptr : &t->second;
    };
    auto free_kind = [&](AddressKind kind) {
        for (int p = 0; p < platform::kAddressPartCount; ++p)
            if (part_of(kind, p)) return false;
        return true;
    };
    // A kind matches only when every part is equal, with absent parts counting as empty. So an
    // all-empty card address matches any kind the contact leaves unset.
    for (int k = 0; skip_known && k < platform::kAddressKindCount; ++k) {
        bool same = true;
        for (int p = 0; p < platform::kAddressPartCount; ++p) {
            const std::string* held = part_of(static_cast<AddressKind>(k), p);
            same = same && (held ? *held : std::string()) == address.parts[p];
        }
        if (same) return true;
    }
    // The card's own kind is tried first, then other, home and work. A kind is free only when none
    // of its parts is set, and only the non-empty parts are written.
    for (AddressKind kind :
         {address.kind, platform::kAddressOther, platform::kAddressHome, platform::kAddressWork}) {
        if (!free_kind(kind)) continue;
        for (int p = 0; p < platform::kAddressPartCount; ++p)
            if (!address.parts[p].empty())
                target.texts[platform::address_property(
                    kind, static_cast<platform::AddressPart>(p))] = address.parts[p];
        return true;
    }
    return false;
}

}  // namespace

// Splits at every comma, trims spaces and drops empty items, so " a, ,b " gives {"a", "b"}.
// Letting start reach size() reads the item after the last comma, and an empty text yields
// nothing.
std::vector<std::string> categories_of(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view part = text.substr(start, comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) out.emplace_back(part);
        start = comma + 1;
    }
    return out;
}

// PhoneKind::Other, and any value that is not one of the enumerators, falls through to the radio
// field.
std::span<const uint32_t> phone_fields(PhoneKind kind) {
    switch (kind) {
        case PhoneKind::Mobile:
            return kMobileFields;
        case PhoneKind::Work:
            return kWorkFields;
        case PhoneKind::Home:
            return kHomeFields;
        case PhoneKind::WorkFax:
            return kWorkFaxFields;
        case PhoneKind::HomeFax:
            return kHomeFaxFields;
        case PhoneKind::Car:
            return kCarFields;
        case PhoneKind::Pager:
            return kPagerFields;
        case PhoneKind::Company:
            return kCompanyFields;
        case PhoneKind::Assistant:
            return kAssistantFields;
        case PhoneKind::Sim:
            return kSimFields;
        case PhoneKind::Other:
            break;
    }
    return kOtherFields;
}

// An empty span for a field that has no entry in the table.
std::span<const char* const> phone_types(uint32_t field) {
    for (const PhoneTypes& p : kPhoneTypes)
        if (p.field == field) return std::span<const char* const>(p.types.data(), p.count);
    return {};
}

// The type words must already be lower case, since has() compares exactly. The tests run in
// priority order: fax first, then company, assistant, SIM, mobile, car and pager, then work before
// home. So "home,work" gives Work and "home,fax" gives HomeFax.
PhoneKind phone_kind(const std::vector<std::string>& types) {
    // An address book's "main" number is the business number.
    const bool work = has(types, "work") || has(types, "main"), home = has(types, "home");
    if (has(types, "fax") || has(types, "homefax") || has(types, "workfax"))
        return home || has(types, "homefax") ? PhoneKind::HomeFax : PhoneKind::WorkFax;
    if (has(types, "x-company") || has(types, "company")) return PhoneKind::Company;
    if (has(types, "x-assistant") || has(types, "assistant")) return PhoneKind::Assistant;
    if (has(types, "x-sim")) return PhoneKind::Sim;
    if (has(types, "cell") || has(types, "mobile") || has(types, "iphone"))
        return PhoneKind::Mobile;
    if (has(types, "car")) return PhoneKind::Car;
    if (has(types, "pager")) return PhoneKind::Pager;
    if (work) return PhoneKind::Work;
    if (home) return PhoneKind::Home;
    return PhoneKind::Other;
}

void place_contact(ContactItem& target, const VcardContact& card, bool skip_known,
                   const NumberMatcher& numbers, FieldTally& not_kept) {
    // Plain texts and numbers only fill fields the contact lacks. When the contact holds a
    // different value, its own value stays and the card's is tallied; an equal value is skipped
    // silently.
    for (const auto& [id, text] : card.item.texts) {
        auto t = target.texts.find(id);
        if (t == target.texts.end()) {
            target.texts[id] = text;
        } else if (t->second != text) {
            ++not_kept[std::string(vcard_name(id)) + " (the contact has another)"];
        }
    }
    for (const auto& [id, number] : card.item.numbers) {
        auto n = target.numbers.find(id);
        if (n == target.numbers.end()) {
            target.numbers[id] = number;
        } else if (n->second != number) {
            ++not_kept[std::string(vcard_name(id)) + " (the contact has another)"];
        }
    }
    // The photo follows the same rule: it fills an empty picture, and a different one is tallied.
    if (!card.item.picture.empty()) {
        if (target.picture.empty()) {
            target.picture = card.item.picture;
        } else if (target.picture != card.item.picture) {
            ++not_kept["PHOTO (the contact has another)"];
        }
    }

    for (const VcardPhone& phone : card.phones) {
        bool known = false;
        // With skip_known, a card number that the matcher finds in any of the contact's phone
        // fields is dropped.
        if (skip_known)
            for (const auto& [id, text] : target.texts)
                if (is_phone_property(id) && numbers.matches(text, phone.number))
                    known = true;
        if (known) continue;
        // The card's own field wins when it is a phone field and still empty. Otherwise the number
        // takes the first empty field of its kind, then of the spares, e.g. a third home number
        // finds kHome and kHome2 taken and lands in kRadio.
        uint32_t field =
            is_phone_property(phone.field) && !target.texts.count(phone.field) ? phone.field : 0;
        for (std::span<const uint32_t> choice :
             {phone_fields(phone.kind), std::span<const uint32_t>(kSpareFields)}) {
            for (uint32_t f : choice)
                if (!field && !target.texts.count(f)) field = f;
        }
        if (!field) {
            ++not_kept["TEL (no free phone field)"];
            continue;
        }
        target.texts[field] = phone.number;
        // The default stores the field id, not the number, and is set only when none is set yet,
        // so the first preferred number placed wins.
        if (phone.preferred && !target.numbers.count(prop::kDefaultNumber))
            target.numbers[prop::kDefaultNumber] = field;
    }

    static constexpr uint32_t kEmails[] = {prop::kEmail1, prop::kEmail2, prop::kEmail3};
    static constexpr uint32_t kMessengers[] = {prop::kIm1, prop::kIm2, prop::kIm3};
    // Slots fill in the order the arrays list them; each address that finds no free slot is
    // tallied separately.
    for (const VcardAddress& e : card.emails) {
        if (!place_address(target, kEmails, e, skip_known))
            ++not_kept["EMAIL (no free e-mail field)"];
    }
    for (const VcardAddress& m : card.messengers) {
        if (!place_address(target, kMessengers, m, skip_known))
            ++not_kept["IMPP (no free messenger field)"];
    }

    for (const VcardPostal& a : card.addresses)
        if (!place_postal(target, a, skip_known)) ++not_kept["ADR (no free address)"];

    // Categories are merged as a set by exact text: the contact's come first, then the card's new
    // ones, rejoined with ", ". For example, "Family, Work" plus {"Work", "Friends"} gives
    // "Family, Work, Friends".
    if (!card.categories.empty()) {
        std::vector<std::string> all = categories_of(target.texts[prop::kCategories]);
        for (const std::string& c : card.categories)
            if (std::none_of(all.begin(), all.end(), [&](const std::string& a) { return a == c; }))
                all.push_back(c);
        std::string joined;
        for (const std::string& c : all) joined += (joined.empty() ? "" : ", ") + c;
        target.texts[prop::kCategories] = joined;
    }
    // A contact whose categories text is already empty loses that field instead of keeping it
    // empty.
    if (target.texts.count(prop::kCategories) && target.texts[prop::kCategories].empty())
        target.texts.erase(prop::kCategories);
}

}  // namespace kelvaro::device
