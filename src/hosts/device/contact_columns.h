#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kelvaro::device {

// The contact properties the device database keeps, one column each in the table "contacts".
// Columns are named after the store's property identifiers ("p_0080001f").
std::span<const uint32_t> stored_properties();
// The stored properties added after the first schema: an older database gains their columns at
// its next open, and rows stored before have none of them.
std::span<const uint32_t> added_properties();
bool is_stored_property(uint32_t id);
std::string column_name(uint32_t id);

}  // namespace kelvaro::device
