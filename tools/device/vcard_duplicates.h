#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "contacts/number_match.h"
#include "hosts/device/contact_item.h"

namespace kelvaro::device {

// The contacts already on the phone, to find the one a card describes again: the same name (as
// the program compares names, in any letter case) and a number the program's trailing-digit
// matching finds equal, or the same e-mail address.
class DuplicateIndex {
public:
    explicit DuplicateIndex(const NumberMatcher& numbers) : numbers_(numbers) {}

    // Adds a saved contact, or what a merge added to it.
    void add(const ContactItem& item);
    // The identifier of the contact `item` repeats; 0 when none.
    uint32_t find(const ContactItem& item) const;

private:
    struct Known {
        uint32_t id;
        std::string value;  // the number as stored
    };
    std::string name_key(const ContactItem& item) const;

    NumberMatcher numbers_;
    // Name, then '#' and a number's compared digits or '@' and an e-mail address.
    std::unordered_multimap<std::string, Known> known_;
};

}  // namespace kelvaro::device
