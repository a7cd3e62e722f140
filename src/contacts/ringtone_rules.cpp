#include "contacts/ringtone_rules.h"

#include <fstream>

#include "contacts/contact_list.h"

namespace kelvaro {

namespace {
std::string_view view_of(const TextString& t) {
    return std::string_view(t.c_str(), t.length());
}
bool same(const TextString& a, const TextString& b) {
    return text_equal(view_of(a), view_of(b));
}
}  // namespace

int read_ringtone_rules(const std::string& path, std::vector<RingtoneRule>& rules) {
    rules.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return 1;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        RingtoneRule rule;
        rule.seen = 1;
        rule.category = std::string_view(line).substr(0, eq);
        rule.stored = std::string_view(line).substr(eq + 1);
        rules.push_back(std::move(rule));
    }
    return 0;
}

TextString rule_ringtone(const ContactRecord& record, const std::vector<RingtoneRule>& rules) {
    for (const RingtoneRule& rule : rules)
        if (same(record.ringtone, rule.stored)) return record.ringtone;
    return TextString();
}

void apply_category_ringtones(ContactRecord& r, bool overwrite,
                              const std::vector<RingtoneRule>& rules, const RingtoneWriter& write) {
    bool decided = false;
    for (const RingtoneRule& rule : rules) {
        if (decided) break;
        if (rule.stored.empty()) continue;
        for (const TextString& category : r.categories()) {
            if (!same(category, rule.category)) continue;
            if (same(r.ringtone, rule.stored)) {
                decided = true;
                break;
            }
            if (r.ringtone.empty() || !rule_ringtone(r, rules).empty()) {
                write(r, rule.stored);
                decided = true;
                break;
            }
        }
    }
    if (overwrite && r.ringtone.empty()) write(r, TextString());
}

void apply_changed_rules(std::vector<RingtoneRule>& rules, ContactList& list,
                         const RingtoneWriter& write) {
    for (RingtoneRule& rule : rules) {
        rule.changed = !same(rule.stored, rule.edited);
        if (rule.changed) std::swap(rule.stored, rule.edited);
    }
    for (ContactRecord* r = list.first(); r; r = r->next) {
        bool covered = false;
        bool from_rule = false;
        for (const TextString& category : r->categories()) {
            for (const RingtoneRule& rule : rules) {
                if (!same(category, rule.category)) continue;
                covered |= rule.changed != 0;
                from_rule |= !r->ringtone.empty() && same(r->ringtone, rule.edited);
            }
            if (covered && from_rule) break;
        }
        // The ringtone is cleared only for a contact that is updated, so the record never
        // differs from the store.
        if (!covered) continue;
        if (from_rule) r->ringtone = TextString();
        apply_category_ringtones(*r, from_rule, rules, write);
    }
}

void after_editing(ContactRecord& record, const TextString& remembered,
                   const std::vector<RingtoneRule>& rules, const RingtoneWriter& write) {
    const bool untouched = !record.ringtone.empty() && same(record.ringtone, remembered);
    if (untouched) record.ringtone = TextString();
    apply_category_ringtones(record, untouched, rules, write);
}

}  // namespace kelvaro
