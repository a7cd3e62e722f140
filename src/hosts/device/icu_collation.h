#pragma once

#include "platform/collation.h"

namespace kelvaro::platform {

// Collations from ICU: the language's collator at secondary strength (letter case ignored,
// accents not), its scripts reordered Latin, Cyrillic, Greek, and an alphabetic index with the
// English, Russian and Greek letters (and the language's own) as heads.
class IcuCollations final : public Collations {
public:
    std::unique_ptr<Collation> open(std::string_view language) const override;
};

}  // namespace kelvaro::platform
