/*
 * Keeps the index that decides whether a contact repeats one already known, for both import and
 * the stored-duplicate search. Each contact is keyed by a folded name key joined to either a
 * number's compared digits (after '#') or a lower-cased e-mail address (after '@'); add stores one
 * entry per such field, and find looks up the same keys for a new item. A number hit is only a
 * candidate until the matcher confirms it.
 */
#include "vcard_duplicates.h"

#include <algorithm>

#include "config/text_string.h"
#include "config/utf8.h"
#include "contacts/number_match.h"
#include "hosts/device/contact_fields.h"
#include "platform/contact_store.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

// Only ASCII letters are lowered, so other letters in an e-mail address must match exactly.
std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

bool is_email(uint32_t id) {
    return id == prop::kEmail1 || id == prop::kEmail2 || id == prop::kEmail3;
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
    // Names compare as the program compares them, folded.
    std::string folded;
    folded.reserve(key.size());
    for (size_t pos = 0; pos < key.size();)
        append_character(folded, fold_upper(next_character(key, pos)));
    return folded;
}

void DuplicateIndex::add(const ContactItem& item) {
    const std::string name = name_key(item);
    for (const auto& [id, text] : item.texts) {
        if (is_phone_property(id)) {
            // A number with no compared digits is never indexed and so never matches.
            if (std::string tail = numbers_.compared_digits(text); !tail.empty())
                known_.emplace(name + '#' + tail, Known{item.object_id, text});
        } else if (is_email(id)) {
            known_.emplace(name + '@' + lower_ascii(text), Known{item.object_id, text});
        }
    }
}

uint32_t DuplicateIndex::find(const ContactItem& item) const {
    const std::string name = name_key(item);
    for (const auto& [id, text] : item.texts) {
        if (is_phone_property(id)) {
            const std::string tail = numbers_.compared_digits(text);
            if (tail.empty()) continue;
            // The index finds the candidates; the program's matching decides.
            auto [begin, end] = known_.equal_range(name + '#' + tail);
            // Several stored numbers can share one key; the first the matcher accepts wins.
            for (auto k = begin; k != end; ++k)
                if (numbers_.matches(k->second.value, text)) return k->second.id;
        } else if (is_email(id)) {
            auto k = known_.find(name + '@' + lower_ascii(text));
            if (k != known_.end()) return k->second.id;
        }
    }
    return 0;
}

}  // namespace kelvaro::device
