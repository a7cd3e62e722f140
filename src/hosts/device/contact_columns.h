#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelvaro::device {

// The contact properties the device database keeps, one column each in the table "contacts".
// Columns are named after the store's property identifiers ("p_0080001f").
std::span<const uint32_t> stored_properties();
bool is_stored_property(uint32_t id);
std::string column_name(uint32_t id);

}  // namespace kelvaro::device
