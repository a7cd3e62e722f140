#include <gtest/gtest.h>

#include <vector>

#include "telephony/history_numbers.h"

namespace kelvaro {
namespace {

using platform::StoreValue;

// The seven slot values with the slots named by `occupied` (bit i = slot i) holding a number.
std::vector<StoreValue> slot_values(uint32_t occupied) {
    std::vector<StoreValue> values(kHistoryPhoneSlots.size());
    for (size_t i = 0; i < values.size(); ++i) {
        values[i].id = kHistoryPhoneSlots[i].property;
        values[i].present = (occupied >> i & 1) != 0;
        if (values[i].present) values[i].text = "555 01" + std::to_string(i);
    }
    return values;
}

TEST(HistoryNumbers, FreeSlotsAndButtonsFollowTheOccupiedFields) {
    struct Case {
        uint32_t occupied;
        uint32_t free_slots;
        uint32_t buttons;  // bit 0 Mobile, 1 Work, 2 Home, 3 Other
    };
    const Case cases[] = {
        {0x00, 0x7F, 0xF},  // nothing stored: every button
        {0x7F, 0x00, 0x0},  // all seven taken: only Cancel
        {0x01, 0x7E, 0xE},  // mobile taken
        {0x02, 0x7D, 0xF},  // business taken, business 2 free: Work stays
        {0x06, 0x79, 0xD},  // both business fields taken: no Work
        {0x18, 0x67, 0xB},  // both home fields taken
        {0x20, 0x5F, 0xF},  // radio taken, car free
        {0x60, 0x1F, 0x7},  // radio and car taken
    };
    for (const Case& c : cases) {
        const std::vector<StoreValue> values = slot_values(c.occupied);
        EXPECT_EQ(free_phone_slots(values), c.free_slots) << std::hex << c.occupied;
        EXPECT_EQ(phone_type_buttons(c.free_slots), c.buttons) << std::hex << c.occupied;
    }
    // A value present but empty counts as free, like a missing one.
    std::vector<StoreValue> values = slot_values(0x7F);
    values[3].text.clear();
    EXPECT_EQ(free_phone_slots(values), 0x08u);
}

TEST(HistoryNumbers, WorkGoesToBusinessThenBusinessTwoThenNowhere) {
    struct Case {
        uint32_t occupied;
        int slot;
    };
    const Case cases[] = {{0x00, 1}, {0x02, 2}, {0x04, 1}, {0x06, -1}};
    for (const Case& c : cases) {
        const uint32_t free_slots = free_phone_slots(slot_values(c.occupied));
        EXPECT_EQ(slot_for_phone_type(platform::kPhoneTypeWork, free_slots), c.slot)
            << std::hex << c.occupied;
    }
    // The other types take their first free field the same way; Cancel takes none.
    EXPECT_EQ(slot_for_phone_type(platform::kPhoneTypeMobile, 0x7F), 0);
    EXPECT_EQ(slot_for_phone_type(platform::kPhoneTypeMobile, 0x7E), -1);
    EXPECT_EQ(slot_for_phone_type(platform::kPhoneTypeHome, 0x10), 4);
    EXPECT_EQ(slot_for_phone_type(platform::kPhoneTypeOther, 0x40), 6);
    EXPECT_EQ(slot_for_phone_type(platform::kPhoneTypeCancel, 0x7F), -1);
}

}  // namespace
}  // namespace kelvaro
