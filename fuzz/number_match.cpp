// Number matching (with the numbering plan) and the caller-ID lookup over a small list of contacts
// whose numbers come from the input.
#include <memory>

#include "contacts/contact_list.h"
#include "contacts/number_match.h"
#include "contacts/record_fill.h"
#include "fuzz_input.h"
#include "hosts/device/phone_number_plan.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    static const platform::PhoneNumberPlan plan;
    const NumberMatcher numbers(static_cast<int8_t>(in.byte()), &plan);
    const std::string_view number = in.text();
    ContactList list;
    for (uint32_t id = 1; id <= 4; ++id) {
        auto record = std::make_unique<ContactRecord>();
        record->store_id = id;
        record->list_text = in.text().substr(0, kStoreTextMaxLength);
        for (int p = 0; p < 2; ++p) {
            PhoneEntry phone;
            phone.number = in.text().substr(0, kPhoneNumberMaxLength);
            record->details.add_phone(phone);
        }
        list.insert(std::move(record));
    }
    numbers.find_contact(list, number);
    numbers.matches(number, in.rest());
    numbers.compared_digits(number);
    return 0;
}
