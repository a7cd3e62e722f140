#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contacts/contact_list.h"
#include "contacts/number_match.h"
#include "contacts/ringtone_rules.h"
#include "contacts/short_date.h"

namespace kelvaro {

// The contact model's state inside the App.
struct ContactModel {
    ContactList list;
    // Stands for numbers that belong to no contact (the call history uses it).
    ContactRecord placeholder;
    ContactRecord* current = nullptr;
    // Start-up load progress in tenths, drawn by the splash screen.
    int32_t load_progress = 0;
    int32_t number_match_length = kDefaultMatchLength;
    std::string short_date_format{kDefaultShortDateFormat};
    std::vector<RingtoneRule> ringtone_rules;
};

}  // namespace kelvaro
