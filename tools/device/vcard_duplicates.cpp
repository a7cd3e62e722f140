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
    auto text = [&](uint32_t id) {
        auto t = item.texts.find(id);
        return t == item.texts.end() ? std::string() : t->second;
    };
    std::string key =
        text(prop::kFirstName) + '\x1f' + text(prop::kMiddleName) + '\x1f' + text(prop::kLastName);
    // Without name parts, the name is the file-as name, else the company.
    if (key.size() == 2) {
        const std::string file_as = text(prop::kFileAs);
        key = file_as.empty() ? "\x1d" + text(prop::kCompany) : "\x1e" + file_as;
    }
    // Names compare as the program compares them: in the device code page, folded.
    const bool ascii = std::all_of(key.begin(), key.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) key = codec_.device(key);
    for (char& c : key) c = static_cast<char>(fold_upper(static_cast<unsigned char>(c)));
    return key;
}

DuplicateIndex::Entry DuplicateIndex::entry_of(const ContactItem& item) {
    Entry entry;
    for (const auto& [id, text] : item.texts) {
        if (is_phone_property(id)) entry.numbers.push_back(text);
        if (id == prop::kEmail1 || id == prop::kEmail2 || id == prop::kEmail3)
            entry.emails.push_back(lower_ascii(text));
    }
    return entry;
}

void DuplicateIndex::add(const ContactItem& item) {
    if (!entries_.count(item.object_id)) by_name_.emplace(name_key(item), item.object_id);
    entries_[item.object_id] = entry_of(item);
}

uint32_t DuplicateIndex::find(const ContactItem& item) const {
    auto [begin, end] = by_name_.equal_range(name_key(item));
    if (begin == end) return 0;
    const Entry wanted = entry_of(item);
    for (auto it = begin; it != end; ++it) {
        const Entry& known = entries_.at(it->second);
        for (const std::string& number : wanted.numbers)
            for (const std::string& n : known.numbers)
                if (numbers_match(n, number, match_length_)) return it->second;
        for (const std::string& email : wanted.emails)
            if (std::find(known.emails.begin(), known.emails.end(), email) != known.emails.end())
                return it->second;
    }
    return 0;
}

}  // namespace kelvaro::device
