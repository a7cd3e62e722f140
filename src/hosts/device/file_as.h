#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/device/contact_item.h"

namespace kelvaro::device {

// The orders a contact can be filed under, as the contact store offers them.
enum class FileAsOrder {
    LastFirst,         // "Berg, Anna"
    FirstLast,         // "Anna Berg"
    Company,           // "Lindqvist Boats"
    LastFirstCompany,  // "Berg, Anna (Lindqvist Boats)"
    CompanyLastFirst,  // "Lindqvist Boats (Berg, Anna)"
};

// The orders by the names the device tool takes ("last-first", ...).
std::optional<FileAsOrder> file_as_order_from_name(std::string_view name);
const char* file_as_order_names();

// The name the store files a contact under when none is given: the name parts in `order`;
// without them the company, else the first e-mail address, else the first phone number.
// Empty when the item has none of these.
std::string compose_file_as(const ContactItem& item, FileAsOrder order);

}  // namespace kelvaro::device
