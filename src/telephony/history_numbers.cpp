/*
 * Adds a number from the call history to a contact the user picks. free_phone_slots turns the
 * contact's phone fields into a bit mask of the empty ones. phone_type_buttons turns that mask
 * into the buttons to enable. slot_for_phone_type maps the pressed button back to the first free
 * field of its type. add_number_to_contact runs these in order between the chooser, the store and
 * the shell.
 */
#include "telephony/history_numbers.h"

#include <string>
#include <vector>

#include "config/language.h"
#include "config/utf8.h"

namespace kelvaro {

namespace {

// The longest number written to a phone field.
constexpr size_t kNumberMaxLength = 255;

}  // namespace

// A slot beyond the values read counts as free. If only the mobile field has text, the mask is
// 0b1111110 (126).
uint32_t free_phone_slots(std::span<const platform::StoreValue> values) {
    uint32_t mask = 0;
    for (size_t i = 0; i < kHistoryPhoneSlots.size(); ++i)
        if (i >= values.size() || !values[i].present || values[i].text.empty()) mask |= 1u << i;
    return mask;
}

uint32_t phone_type_buttons(uint32_t free_slots) {
    uint32_t buttons = 0;
    for (size_t i = 0; i < kHistoryPhoneSlots.size(); ++i)
        if (free_slots >> i & 1) buttons |= 1u << (kHistoryPhoneSlots[i].button - 1);
    return buttons;
}

int slot_for_phone_type(int button, uint32_t free_slots) {
    // Cancel, and any value at or below it, picks no slot.
    if (button <= platform::kPhoneTypeCancel) return -1;
    for (size_t i = 0; i < kHistoryPhoneSlots.size(); ++i)
        if (kHistoryPhoneSlots[i].button == button && (free_slots >> i & 1))
            return static_cast<int>(i);
    return -1;
}

uint32_t add_number_to_contact(platform::ContactStore& store, platform::Shell& shell,
                               const Language& language, const TextString& number) {
    uint32_t object_id = 0;
    // Nothing is added when the chooser fails, returns identifier 0, or the store does not open.
    if (!store.choose(std::string(language.History_Add_to_exist_title.view()), object_id) ||
        object_id == 0 || !store.open())
        return 0;
    std::array<uint32_t, kHistoryPhoneSlots.size()> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = kHistoryPhoneSlots[i].property;
    std::vector<platform::StoreValue> values;
    if (!store.get_props(object_id, ids, values)) return 0;
    const uint32_t free_slots = free_phone_slots(values);
    const std::array<std::string, 5> labels = {
        std::string(language.History_Phone_type_mobile.view()),
        std::string(language.History_Phone_type_work.view()),
        std::string(language.History_Phone_type_home.view()),
        std::string(language.History_Phone_type_other.view()),
        std::string(language.History_Phone_type_cancel.view()),
    };
    const int slot =
        slot_for_phone_type(shell.choose_phone_type(language.History_Phone_type_prompt.str(),
                                                    labels, phone_type_buttons(free_slots)),
                            free_slots);
    if (slot < 0) return 0;
    platform::StoreValue value;
    value.id = kHistoryPhoneSlots[static_cast<size_t>(slot)].property;
    value.present = true;
    // The number is cut to at most 255 characters before it is written.
    value.text = std::string(cut_to_characters(number.view(), kNumberMaxLength));
    if (!store.set_props(object_id, std::span<const platform::StoreValue>(&value, 1))) return 0;
    return object_id;
}

}  // namespace kelvaro
