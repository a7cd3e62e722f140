// The ringtone rules file, and the rules applied to a contact whose categories come from the
// input.
#include "contacts/ringtone_rules.h"
#include "contacts/contact_record.h"
#include "contacts/record_fill.h"
#include "fuzz_input.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    ContactRecord record;
    record.details.set_list(kCategoryList, split_categories(in.text()));
    record.ringtone = in.text();
    const std::string path = fuzz::write_scratch("ringtones.dat", in.rest());
    std::vector<RingtoneRule> rules;
    read_ringtone_rules(path, rules);
    rule_ringtone(record, rules);
    apply_category_ringtones(record, true, rules, [](ContactRecord& r, const TextString& p) {
        r.ringtone = p;
        return 1;
    });
    return 0;
}
