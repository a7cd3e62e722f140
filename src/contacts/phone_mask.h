#pragma once

#include <string_view>

#include "config/text_string.h"

namespace kelvaro {

// The longest result of apply_phone_mask.
inline constexpr size_t kMaskedMaxLength = 254;

// Lays a number out by the first pattern of `mask` ("|"-separated) that fits its digits and
// plus signs: in a pattern a digit or "+" stands for itself, "?" for any of them, anything else
// is copied. No fitting pattern: the number unchanged. An empty number or mask gives "".
TextString apply_phone_mask(std::string_view number, std::string_view mask);

}  // namespace kelvaro
