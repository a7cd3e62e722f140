#include "hosts/device/phone_number_plan.h"

#include <phonenumbers/phonenumberutil.h>
#include <phonenumbers/region_code.h>

#include <string>

namespace kelvaro::platform {

namespace {

// Country calling codes have one to three digits and none is the beginning of another.
constexpr size_t kLongestCountryCode = 3;

}  // namespace

PhoneNumberPlan::PhoneNumberPlan() {
    // The library reads its metadata on first use: here, not during the first comparison.
    i18n::phonenumbers::PhoneNumberUtil::GetInstance();
}

int32_t PhoneNumberPlan::country_code(std::string_view digits) const {
    const auto* util = i18n::phonenumbers::PhoneNumberUtil::GetInstance();
    int32_t code = 0;
    std::string region;
    for (size_t i = 0; i < digits.size() && i < kLongestCountryCode; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return 0;
        code = code * 10 + (digits[i] - '0');
        if (code == 0) return 0;
        util->GetRegionCodeForCountryCode(code, &region);
        if (region != i18n::phonenumbers::RegionCode::GetUnknown()) return code;
    }
    return 0;
}

}  // namespace kelvaro::platform
