// The ringtone rules file, and the rules applied to a contact whose categories come from the
// input; then the settings sheet's promise: the rules the file gives, written as the sheet
// writes them, read back the same, every byte of both texts.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "contacts/contact_record.h"
#include "contacts/record_fill.h"
#include "contacts/ringtone_rules.h"
#include "fuzz_input.h"
#include "settings_dialog/sheet.h"

using namespace kelvaro;

namespace {

std::string_view bytes(const TextString& t) {
    return std::string_view(t.c_str(), static_cast<size_t>(t.length()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    ContactRecord record;
    record.details.set_list(kCategoryList, split_categories(in.text()));
    record.ringtone = in.text();
    const std::string path = fuzz::write_scratch("ringtones.dat", in.rest());
    std::vector<RingtoneRule> rules;
    read_ringtone_rules(path, rules, nullptr);
    rule_ringtone(record, rules);
    apply_category_ringtones(record, true, rules, [](ContactRecord& r, const TextString& p) {
        r.ringtone = p;
        return 1;
    });

    // The sheet writes the edited ringtone, which it starts from the stored one.
    for (RingtoneRule& rule : rules) rule.edited = rule.stored;
    const std::string again = (fuzz::scratch_folder() / "ringtones_again.dat").string();
    if (write_ringtone_rules(again, rules, nullptr) != 0) return 0;
    std::vector<RingtoneRule> reread;
    read_ringtone_rules(again, reread, nullptr);
    bool same = reread.size() == rules.size();
    for (size_t i = 0; same && i < rules.size(); ++i)
        same = bytes(reread[i].category) == bytes(rules[i].category) &&
               bytes(reread[i].stored) == bytes(rules[i].stored);
    if (!same) {
        std::fprintf(stderr, "ringtone rules: %zu read, %zu after writing them\n", rules.size(),
                     reread.size());
        std::abort();
    }
    return 0;
}
