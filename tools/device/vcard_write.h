#pragma once

#include <string>

#include "vcard_contact.h"

namespace kelvaro::device {

enum class VcardVersion { V21, V30 };

// One card (CRLF lines) for the contact. Values the version cannot carry (2.1 knows none of the
// X- properties, nicknames or categories) are tallied by property.
std::string write_vcard(const ContactItem& item, VcardVersion version, FieldTally& not_written);

}  // namespace kelvaro::device
