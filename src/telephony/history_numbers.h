#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "config/text_string.h"
#include "platform/contact_store.h"
#include "platform/shell.h"

namespace kelvaro {

struct Language;
namespace platform {}

// A phone field a number from the call history may be added to, and the phone-type button that
// selects it.
struct HistoryPhoneSlot {
    uint32_t property;
    int button;
};

// The fields offered, in the order they are taken; bit i of a free-slot mask stands for slot i.
inline constexpr std::array<HistoryPhoneSlot, 7> kHistoryPhoneSlots = {{
    {platform::prop::kMobile, platform::kPhoneTypeMobile},
    {platform::prop::kBusiness, platform::kPhoneTypeWork},
    {platform::prop::kBusiness2, platform::kPhoneTypeWork},
    {platform::prop::kHome, platform::kPhoneTypeHome},
    {platform::prop::kHome2, platform::kPhoneTypeHome},
    {platform::prop::kRadio, platform::kPhoneTypeOther},
    {platform::prop::kCar, platform::kPhoneTypeOther},
}};

// The free-slot mask of a contact's slot values (in slot order): the bits of the fields without
// a value or with an empty one.
uint32_t free_phone_slots(std::span<const platform::StoreValue> values);

// The phone-type buttons to enable (bit N - 1 for the button of result N): those with a free
// slot.
uint32_t phone_type_buttons(uint32_t free_slots);

// The slot the button puts the number into: the first free one of its type; -1 for Cancel or
// when the type has no free slot.
int slot_for_phone_type(int button, uint32_t free_slots);

// Adds a history number to a contact the user chooses: the contact chooser titled
// History.Add_to_exist.title, then the phone-type question over that contact's free phone fields.
// The number goes into the first free field of the chosen type and the item is saved. Returns the
// contact's store identifier when the number was stored, else 0.
uint32_t add_number_to_contact(platform::ContactStore& store, platform::Shell& shell,
                               const Language& language, const TextString& number);

}  // namespace kelvaro
