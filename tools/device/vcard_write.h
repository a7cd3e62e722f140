#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "vcard_contact.h"

namespace kelvaro::device {

enum class VcardVersion { V21, V30 };

// The properties of a contact's card, in the order they are written. Values are UTF-8 and not
// escaped; a property whose values are all empty is left out. `field` names the store field of
// numbers and addresses that have several (else null); `type` is the picture's format or null.
class CardProperties {
public:
    virtual void property(std::string_view name, std::span<const std::string_view> types,
                          std::span<const std::string_view> values, const char* field) = 0;
    virtual void photo(std::span<const uint8_t> picture, const char* type) = 0;

protected:
    ~CardProperties() = default;
};

void card_properties(const ContactItem& item, CardProperties& to);

// One card (CRLF lines) for the contact. Values the version cannot carry (2.1 knows none of the
// X- properties, nicknames or categories) are tallied by property.
std::string write_vcard(const ContactItem& item, VcardVersion version, FieldTally& not_written);
// The same card appended to `out`.
void append_vcard(const ContactItem& item, VcardVersion version, FieldTally& not_written,
                  std::string& out);

}  // namespace kelvaro::device
