#pragma once

#include "platform/number_plan.h"

namespace kelvaro::platform {

// The numbering plan from libphonenumber's metadata.
class PhoneNumberPlan final : public NumberPlan {
public:
    PhoneNumberPlan();
    int32_t country_code(std::string_view digits) const override;
};

}  // namespace kelvaro::platform
