#include "vcard_duplicates.h"

#include <algorithm>

#include "config/text_string.h"
#include "contacts/number_match.h"
#include "platform/contact_store.h"
#include "platform/device/contact_fields.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

}  // namespace

std::string DuplicateIndex::name_key(const ContactItem& item) const {
    auto part = [&](uint32_t id) {
        auto t = item.texts.find(id);
        if (t == item.texts.end()) return std::string();
        std::string folded = codec_.device(t->second);
        for (char& c : folded) c = static_cast<char>(fold_upper(static_cast<unsigned char>(c)));
        return folded;
    };
    std::string key =
        part(prop::kFirstName) + '\x1f' + part(prop::kMiddleName) + '\x1f' + part(prop::kLastName);
    if (key.size() > 2) return key;
    // Without name parts, the name is the file-as name, else the company.
    if (std::string f = part(prop::kFileAs); !f.empty()) return "\x1e" + f;
    return "\x1d" + part(prop::kCompany);
}

void DuplicateIndex::add(const ContactItem& item) {
    Entry entry;
    for (const auto& [id, text] : item.texts) {
        if (is_phone_property(id)) entry.numbers.push_back(text);
        if (id == prop::kEmail1 || id == prop::kEmail2 || id == prop::kEmail3)
            entry.emails.push_back(lower_ascii(text));
    }
    if (!entries_.count(item.object_id)) by_name_.emplace(name_key(item), item.object_id);
    entries_[item.object_id] = std::move(entry);
}

uint32_t DuplicateIndex::find(const ContactItem& item) const {
    auto [begin, end] = by_name_.equal_range(name_key(item));
    for (auto it = begin; it != end; ++it) {
        const Entry& known = entries_.at(it->second);
        for (const auto& [id, text] : item.texts) {
            if (is_phone_property(id) &&
                std::any_of(known.numbers.begin(), known.numbers.end(), [&](const std::string& n) {
                    return numbers_match(n, text, match_length_);
                }))
                return it->second;
            if ((id == prop::kEmail1 || id == prop::kEmail2 || id == prop::kEmail3) &&
                std::find(known.emails.begin(), known.emails.end(), lower_ascii(text)) !=
                    known.emails.end())
                return it->second;
        }
    }
    return 0;
}

}  // namespace kelvaro::device
