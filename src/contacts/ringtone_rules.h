#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/text_string.h"

namespace kelvaro {

namespace platform {
class CodePage;
}

class ContactList;
struct ContactRecord;

// One line of "ringtones.dat": the ringtone a category gives its contacts. Rules are kept in
// file order, which is their priority.
struct RingtoneRule {
    uint8_t seen = 0;     // read from the file
    uint8_t changed = 0;  // the last apply_changed_rules changed its ringtone
    TextString category;
    TextString stored;  // the ringtone in effect
    TextString edited;  // being edited; after apply_changed_rules the previous ringtone
};

// Writes a contact's ringtone to the store; 1 on success. On failure the record keeps what the
// store has.
using RingtoneWriter = std::function<int(ContactRecord& record, const TextString& path)>;

// Replaces `rules` with the file's valid lines ("category=ringtone"). 0, or 1 when the file
// cannot be opened (the rules are then empty). The file is in the code page unless it begins with
// the UTF-8 mark (config/file_text.h).
int read_ringtone_rules(const std::string& path, std::vector<RingtoneRule>& rules,
                        const platform::CodePage* code_page);

// The file's line for a rule, line feed included: "category=ringtone". A rule that line cannot
// carry (a category holding "=", a line break or a 0 byte; a ringtone holding a line break or a
// 0 byte, or ending in a carriage return) is written as "=" and both texts with those bytes and
// "%" as "%XX": a line starting with "=" has no category in the plain form, so no plain reading
// finds a rule in it, and the reader takes it back only when it needs this form.
std::string ringtone_rule_line(std::string_view category, std::string_view ringtone);

// The record's ringtone when some rule gives it, else "": a category ringtone rather than the
// contact's own choice.
TextString rule_ringtone(const ContactRecord& record, const std::vector<RingtoneRule>& rules);

// Gives the record the ringtone of the first rule that fits one of its categories, unless it has
// a ringtone of its own. With `overwrite`, a record left without ringtone has the empty ringtone
// written (clearing a category ringtone no rule gives any more).
void apply_category_ringtones(ContactRecord& record, bool overwrite,
                              const std::vector<RingtoneRule>& rules, const RingtoneWriter& write);

// After the Ringtones page: takes the edited ringtones into effect and updates every contact a
// changed rule covers.
void apply_changed_rules(std::vector<RingtoneRule>& rules, ContactList& list,
                         const RingtoneWriter& write);

// After the contact editor: a category ringtone the user did not touch (`remembered`, the rule
// ringtone from before the editor) is recomputed from the categories; one the user chose stays.
void after_editing(ContactRecord& record, const TextString& remembered,
                   const std::vector<RingtoneRule>& rules, const RingtoneWriter& write);

}  // namespace kelvaro
