// Templates and phone masks: a template, a mask and a contact's texts and numbers from the
// input, expanded from both start phones, and split as a program's command line (the marked
// expansion must give the same text, one origin per byte).
#include "config/language.h"
#include "contacts/contact_record.h"
#include "contacts/phone_mask.h"
#include "contacts/record_fill.h"
#include "contacts/template_arguments.h"
#include "contacts/text_template.h"
#include "fuzz_input.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    static const Language language = [] {
        Language l;
        l.Phone_mobile = "Mobile";
        l.Phone_home = "Home";
        return l;
    }();
    const std::string_view template_text = in.text();
    const std::string_view mask = in.text();
    // Texts as a filled record holds them: store texts and numbers cut to their lengths.
    auto store_text = [&in](size_t limit) { return TextString(in.text().substr(0, limit)); };
    ContactRecord record;
    record.details.set(kDetailFirstName, store_text(kStoreTextMaxLength).view());
    record.details.set(kDetailLastName, store_text(kStoreTextMaxLength).view());
    record.details.set(kDetailCompany, store_text(kStoreTextMaxLength).view());
    record.details.set(kDetailBirthday, store_text(kStoreTextMaxLength).view());
    record.details.set_list(kCategoryList, {store_text(kStoreTextMaxLength).view()});
    record.details.set_list(kEmailList, {store_text(kStoreTextMaxLength).view()});
    const uint8_t phones = in.byte() % 6;
    for (uint8_t i = 0; i < phones; ++i) {
        PhoneEntry phone;
        phone.kind = in.byte() % 10;
        const TextString number = store_text(kPhoneNumberMaxLength);
        phone.number = number.view();
        record.details.add_phone(phone);
    }
    record.current_phone = in.byte() % (phones + 1);
    record.preferred_phone = in.byte() % (phones + 1);
    TemplateEnv env;
    env.language = &language;
    env.phone_mask = mask;
    expand_template(record, template_text, kStartPreferred, env);
    const TextString line = expand_template(record, template_text, kStartCurrent, env);
    const ExpandedText marked = expand_template_marked(record, template_text, kStartCurrent, env);
    if (marked.text != std::string_view(line.c_str(), line.length()) ||
        marked.written.size() != marked.text.size())
        __builtin_trap();
    size_t kept = 0;
    for (const std::string& argument : split_arguments(marked).words) kept += argument.size();
    if (kept > marked.text.size()) __builtin_trap();
    apply_phone_mask(in.rest(), mask);
    return 0;
}
