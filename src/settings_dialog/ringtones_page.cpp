// The Ringtones page: the ringtone rules by category, their edits and priority, and
// "ringtones.dat" written when the sheet is confirmed.
#include <utility>
#include "config/file_text.h"

#include "contacts/contact_list.h"
#include "settings_dialog/sheet.h"

namespace kelvaro {

namespace {

// Categories of rules and contacts match when text_equal says their texts are equal.
bool same(const TextString& a, const TextString& b) {
    return text_equal(a.view(), b.view());
}

}  // namespace

int write_ringtone_rules(const std::string& path, const std::vector<RingtoneRule>& rules,
                         const platform::CodePage* code_page) {
    std::string text;
    for (const RingtoneRule& rule : rules) {
        // Rules without a category are left out of the file.
        if (rule.category.empty()) continue;
        // Every byte of both texts, a 0 byte included.
        text += ringtone_rule_line(
            std::string_view(rule.category.c_str(), static_cast<size_t>(rule.category.length())),
            std::string_view(rule.edited.c_str(), static_cast<size_t>(rule.edited.length())));
    }
    return replace_file_text(path, text, code_page) ? 0 : 1;
}

int SettingsSheet::selected_rule() const {
    const int count = static_cast<int>(context_.rules.size());
    if (count == 0) return -1;
    // A row outside the list, such as the initial -1, falls back to the first rule: with three
    // rules and rule_row_ at -1 the result is 0.
    return rule_row_ >= 0 && rule_row_ < count ? rule_row_ : 0;
}

void SettingsSheet::fill_rules(bool synchronise) {
    std::vector<RingtoneRule>& rules = context_.rules;
    // Without synchronise the rules stay exactly as they are.
    if (!synchronise) return;
    for (RingtoneRule& rule : rules) rule.seen = 0;
    // Every rule whose category some contact uses is marked seen, duplicates included. A category
    // with no rule gets a new one at the end, so existing rules keep their order and later
    // contacts find it.
    for (const ContactRecord* r = context_.contacts.first(); r; r = r->next) {
        for (const TextString& category : r->categories()) {
            bool known = false;
            for (RingtoneRule& rule : rules) {
                if (!same(rule.category, category)) continue;
                rule.seen = 1;
                known = true;
            }
            if (known) continue;
            RingtoneRule rule;
            rule.seen = 1;
            rule.category = category;
            rules.push_back(std::move(rule));
        }
    }
    // Rules no contact uses are dropped unless they have a stored ringtone.
    std::erase_if(rules,
                  [](const RingtoneRule& rule) { return !rule.seen && rule.stored.empty(); });
    // Unsaved edits of an earlier opening are dropped.
    for (RingtoneRule& rule : rules) rule.edited = rule.stored;
}

void SettingsSheet::change_ringtone() {
    const int row = selected_rule();
    if (row >= 0 && context_.choose_audio)
        context_.choose_audio(context_.rules[static_cast<size_t>(row)].edited);
}

void SettingsSheet::remove_ringtone() {
    const int row = selected_rule();
    if (row < 0 || !context_.confirm) return;
    const Language& l = context_.language;
    if (context_.confirm(l.Options_Ringtones_commit_delete_ringtone,
                         l.Options_Ringtones_commit_delete_ringtone_title))
        context_.rules[static_cast<size_t>(row)].edited = TextString();
}

void SettingsSheet::move_rule(int step) {
    const int row = selected_rule();
    const int other = row + step;
    // Step -1 moves the selected rule up and +1 down; a move past either end does nothing, for
    // example step -1 on row 0.
    if (row < 0 || other < 0 || other >= static_cast<int>(context_.rules.size())) return;
    std::swap(context_.rules[static_cast<size_t>(row)], context_.rules[static_cast<size_t>(other)]);
    // The selection mark stays on the moved rule.
    rule_row_ = other;
}

void SettingsSheet::apply_ringtones() {
    // program_folder ends in '/', so the file sits directly in the program folder.
    const std::string path = context_.program_folder + "ringtones.dat";
    if (write_ringtone_rules(path, context_.rules, context_.code_page) != 0)
        context_.log.write(0, "Can't write ringtones file %s", path.c_str());
    // The contacts follow the rules whether or not the file could be written.
    apply_changed_rules(context_.rules, context_.contacts, context_.write_ringtone);
}

}  // namespace kelvaro
