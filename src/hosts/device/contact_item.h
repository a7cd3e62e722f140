#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelvaro::device {

// A whole contact as the device keeps it, for the editor, the card and the device tool. Only
// present properties have entries; texts are UTF-8.
struct ContactItem {
    uint32_t object_id = 0;                 // 0 until saved
    std::map<uint32_t, std::string> texts;  // text properties
    std::map<uint32_t, uint64_t> numbers;   // default number, birthday, anniversary
    std::vector<uint8_t> picture;           // encoded image; empty when none
};

// The system's contact dialogs. The desktop shows Qt dialogs; the simulator answers from its
// script.
class ContactDialogs {
public:
    virtual ~ContactDialogs() = default;
    // Edits the item in place; true when the user saved.
    virtual bool edit(ContactItem& item) = 0;
    // Lets the user pick one of `items`; its identifier, or 0 when cancelled.
    virtual uint32_t choose(const std::string& title, const std::vector<ContactItem>& items) = 0;
    virtual void show_card(const ContactItem& item) = 0;
};

}  // namespace kelvaro::device
