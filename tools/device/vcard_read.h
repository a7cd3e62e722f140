#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vcard_contact.h"

namespace kelvaro::device {

// Limits on what one card may bring: its text without the photo, and the photo itself.
inline constexpr size_t kMaxCardText = 1 << 20;
inline constexpr size_t kMaxPhoto = 10 << 20;

// Reads one card (BEGIN:VCARD to END:VCARD, any version the library reads) into `card`, with
// the properties that have no place in the store tallied in `not_kept`. False with a reason
// for a card that must be refused: no name, over the size limits.
bool read_vcard(std::string_view text, VcardContact& card, FieldTally& not_kept,
                std::string& refusal);

}  // namespace kelvaro::device
