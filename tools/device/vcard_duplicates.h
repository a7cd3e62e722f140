#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/contact_item.h"
#include "platform/device/text_codec.h"

namespace kelvaro::device {

// The contacts already on the phone, to find the one a card describes again: the same name (as
// the program compares names, in any letter case) and a number shared by the program's
// trailing-digit matching, or the same e-mail address.
class DuplicateIndex {
public:
    DuplicateIndex(TextCodec codec, int32_t match_length)
        : codec_(std::move(codec)), match_length_(match_length) {}

    // Adds a saved contact, or updates the one with its identifier.
    void add(const ContactItem& item);
    // The identifier of the contact `item` duplicates; 0 when none.
    uint32_t find(const ContactItem& item) const;

private:
    struct Entry {
        std::vector<std::string> numbers;
        std::vector<std::string> emails;
    };
    static Entry entry_of(const ContactItem& item);
    std::string name_key(const ContactItem& item) const;

    TextCodec codec_;
    int32_t match_length_;
    std::unordered_multimap<std::string, uint32_t> by_name_;
    std::unordered_map<uint32_t, Entry> entries_;
};

}  // namespace kelvaro::device
