#include "hosts/device/number_display.h"

#include <phonenumbers/phonenumberutil.h>

namespace kelvaro::platform {

std::string display_number(std::string_view number) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const std::string dialled(number);
    std::string digits;
    for (char c : dialled)
        if (c == '+' || (c >= '0' && c <= '9')) digits += c;
    if (digits.rfind("00", 0) == 0) digits.replace(0, 2, "+");
    if (digits.empty() || digits.front() != '+') return dialled;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    // Only the number's own country is known: no region to assume.
    if (util.Parse(digits, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR ||
        !util.IsValidNumber(parsed))
        return dialled;
    std::string shown;
    util.Format(parsed, PhoneNumberUtil::INTERNATIONAL, &shown);
    return shown;
}

}  // namespace kelvaro::platform
