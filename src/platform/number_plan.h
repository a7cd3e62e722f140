#pragma once

#include <cstdint>
#include <string_view>

namespace kelvaro::platform {

// The world's telephone numbering plan, as far as comparing numbers needs it. Safe to use from
// several threads.
class NumberPlan {
public:
    virtual ~NumberPlan() = default;

    // The country calling code `digits` begin with (the digits of an international number after
    // its "+" or "00"), e.g. 375 for "37529…"; 0 when they begin with no assigned code.
    virtual int32_t country_code(std::string_view digits) const = 0;
};

}  // namespace kelvaro::platform
