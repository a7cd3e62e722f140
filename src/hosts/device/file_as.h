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

// The file-as name an item keeps after the editor changed it from `before`: one the editor left
// as it was and that the old names composed (in any of the orders) follows the new names in
// that order (`preferred` tried first); one the user typed, there or before, stays. Empty when
// the store is to compose it in its own order.
std::string file_as_after_edit(const ContactItem& before, const ContactItem& after,
                               FileAsOrder preferred);

}  // namespace kelvaro::device
