/*
 * Reads, writes and applies category ringtone rules. ringtone_rule_line writes one
 * "category=ringtone" line per rule, and read_ringtone_rules reads them back in file order. Texts
 * that the plain line would lose go into a percent-escaped form after a leading "=".
 * apply_category_ringtones gives a record the ringtone of the earliest fitting rule.
 * apply_changed_rules and after_editing first clear a ringtone that came from a rule so that it is
 * recomputed, and every store change goes through the caller's RingtoneWriter.
 */
#include "contacts/ringtone_rules.h"

#include <sstream>

#include "config/file_text.h"

#include "contacts/contact_list.h"

namespace kelvaro {

namespace {
std::string_view view_of(const TextString& t) {
    return std::string_view(t.c_str(), t.length());
}
bool same(const TextString& a, const TextString& b) {
    return text_equal(view_of(a), view_of(b));
}

bool holds_any(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

// Whether the plain "category=ringtone" line reads back as this rule.
bool plain_line_holds(std::string_view category, std::string_view ringtone) {
    using namespace std::string_view_literals;
    // The reader splits at the first "=" and drops a trailing carriage return, hence these limits;
    // the sv literals keep the 0 byte in the sets.
    return !holds_any(category, "=\n\0"sv) && !holds_any(ringtone, "\n\0"sv) &&
           (ringtone.empty() || ringtone.back() != '\r');
}

void escape(std::string_view text, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        // "%" is escaped too so that it reads back unambiguously; "=" becomes "%3D" and a line
        // feed becomes "%0A".
        if (c == '%' || c == '=' || c == '\n' || c == '\r' || c == '\0') {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Upper case only, as escape writes it.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text of an escaped part; false when it is not one.
bool unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

// A line in the escaped form ("=" already removed): the rule, when the plain form could not
// have carried it.
bool read_escaped(std::string_view line, RingtoneRule& rule) {
    const size_t eq = line.find('=');
    std::string category, ringtone;
    // Escaped texts hold no raw "=", so the first one separates the two texts. A line the plain
    // form could carry is refused, so "=x=y" is not read as a rule.
    if (eq == std::string_view::npos || !unescape(line.substr(0, eq), category) ||
        !unescape(line.substr(eq + 1), ringtone) || category.empty() ||
        plain_line_holds(category, ringtone))
        return false;
    rule.category = category;
    rule.stored = ringtone;
    return true;
}
}  // namespace

std::string ringtone_rule_line(std::string_view category, std::string_view ringtone) {
    std::string line;
    if (plain_line_holds(category, ringtone)) {
        line.append(category);
        line += '=';
        line.append(ringtone);
    } else {
        line += '=';
        escape(category, line);
        line += '=';
        escape(ringtone, line);
    }
    line += '\n';
    return line;
}

int read_ringtone_rules(const std::string& path, std::vector<RingtoneRule>& rules,
                        const platform::CodePage* code_page) {
    rules.clear();
    std::string text;
    if (!read_file_text(path, code_page, text)) return 1;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        RingtoneRule rule;
        rule.seen = 1;
        if (eq == 0) {
            if (!read_escaped(std::string_view(line).substr(1), rule)) continue;
        } else {
            // Split at the first "=": "Work=a=b.mp3" gives ringtone "a=b.mp3". Duplicate
            // categories are all kept.
            rule.category = std::string_view(line).substr(0, eq);
            rule.stored = std::string_view(line).substr(eq + 1);
        }
        rules.push_back(std::move(rule));
    }
    return 0;
}

TextString rule_ringtone(const ContactRecord& record, const std::vector<RingtoneRule>& rules) {
    // Any rule's ringtone counts, not only the ringtones of the record's own categories.
    for (const RingtoneRule& rule : rules)
        if (same(record.ringtone, rule.stored)) return record.ringtone;
    return TextString();
}

void apply_category_ringtones(ContactRecord& r, bool overwrite,
                              const std::vector<RingtoneRule>& rules, const RingtoneWriter& write) {
    bool decided = false;
    // Rules are the outer loop, so file order decides: with "Family=a" then "Work=b", a contact in
    // Work and Family gets "a".
    for (const RingtoneRule& rule : rules) {
        if (decided) break;
        if (rule.stored.empty()) continue;
        for (const TextString& category : r.categories()) {
            if (!same(category, rule.category)) continue;
            if (same(r.ringtone, rule.stored)) {
                decided = true;
                break;
            }
            // A ringtone of the contact's own choice is never replaced here.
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
        // After the swap, stored holds the new ringtone and edited the previous one; an unchanged
        // rule keeps edited equal to stored.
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
                // from_rule means the ringtone is one that a rule of the contact's categories gave
                // before this change.
                from_rule |= !r->ringtone.empty() && same(r->ringtone, rule.edited);
            }
            if (covered && from_rule) break;
        }
        // The ringtone is cleared only for a contact that is updated, so the record never
        // differs from the store.
        if (!covered) continue;
        if (from_rule) r->ringtone = TextString();
        // With from_rule, overwrite writes either the new rule ringtone or the empty one.
        apply_category_ringtones(*r, from_rule, rules, write);
    }
}

void after_editing(ContactRecord& record, const TextString& remembered,
                   const std::vector<RingtoneRule>& rules, const RingtoneWriter& write) {
    // An emptied ringtone does not count as untouched, so it gets the category ringtone without
    // overwrite.
    const bool untouched = !record.ringtone.empty() && same(record.ringtone, remembered);
    if (untouched) record.ringtone = TextString();
    apply_category_ringtones(record, untouched, rules, write);
}

}  // namespace kelvaro
