/*
 * Formats dialled numbers for display with libphonenumber. display_number sends a number down an
 * international path (leading '+' or "00") or a local one. Each path falls back to the dialled
 * text whenever parsing, validation or a digit check fails. known_region and
 * region_from_environment check and supply the home region that the local path needs.
 */
#include "hosts/device/number_display.h"

#include <phonenumbers/asyoutypeformatter.h>
#include <phonenumbers/phonenumberutil.h>

#include <cstdlib>
#include <memory>

namespace kelvaro::platform {

namespace {

using i18n::phonenumbers::AsYouTypeFormatter;
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// The digits of a number written with the usual separators only; empty when it has any other
// character (a service code such as "*31#555").
std::string plain_digits(std::string_view number) {
    std::string digits;
    for (char c : number) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ' ' && c != '-' && c != '(' && c != ')' && c != '.')
            return {};
    }
    return digits;
}

std::string international(const PhoneNumberUtil& util, const std::string& digits,
                          const std::string& dialled) {
    PhoneNumber parsed;
    // Only the number's own country is known: no region to assume.
    if (util.Parse(digits, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR ||
        !util.IsValidNumber(parsed))
        return dialled;
    std::string shown;
    util.Format(parsed, PhoneNumberUtil::INTERNATIONAL, &shown);
    return shown;
}

std::string local(const PhoneNumberUtil& util, const std::string& digits,
                  const std::string& region, const std::string& dialled) {
    PhoneNumber parsed;
    std::string shown;
    if (util.Parse(digits, region, &parsed) == PhoneNumberUtil::NO_PARSING_ERROR &&
        util.IsValidNumberForRegion(parsed, region)) {
        util.Format(parsed, PhoneNumberUtil::NATIONAL, &shown);
        // A national format is kept only when it holds exactly the dialled digits, none added or
        // dropped.
        if (plain_digits(shown) == digits) return shown;
    }
    // Shorter than a whole national number (a local number without its area code): grouped
    // as the phone's dialer groups it while it is typed.
    std::unique_ptr<AsYouTypeFormatter> typing(util.GetAsYouTypeFormatter(region));
    // Each InputDigit returns the whole number formatted so far, so shown ends as the formatting
    // of all the digits.
    for (char digit : digits) typing->InputDigit(digit, &shown);
    return plain_digits(shown) == digits ? shown : dialled;
}

}  // namespace

std::string display_number(std::string_view number, std::string_view home_region) {
    const std::string dialled(number);
    std::string digits;
    for (char c : dialled)
        if (c == '+' || (c >= '0' && c <= '9')) digits += c;
    // For example, "00 7 495 123" collects "007495123", becomes "+7495123" and takes the
    // international path.
    if (digits.rfind("00", 0) == 0) digits.replace(0, 2, "+");
    if (digits.empty()) return dialled;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    // A '+' anywhere but the front leaves the number on the local path, where plain_digits refuses
    // it.
    if (digits.front() == '+') return international(util, digits, dialled);
    if (!known_region(home_region)) return dialled;
    const std::string local_digits = plain_digits(dialled);
    if (local_digits.empty()) return dialled;
    return local(util, local_digits, std::string(home_region), dialled);
}

bool known_region(std::string_view region) {
    if (region.size() != 2) return false;
    for (char c : region)
        if (c < 'A' || c > 'Z') return false;
    // libphonenumber answers 0 for a region it has no country code for.
    return PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(std::string(region)) != 0;
}

std::string region_from_environment() {
    for (const char* name : {"LC_ALL", "LC_TELEPHONE", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string locale = value;
        const size_t underscore = locale.find('_');
        // The first set variable decides. One without '_', such as "C", ends the search with an
        // empty region instead of trying the next variable.
        if (underscore == std::string::npos) return {};
        std::string region = locale.substr(underscore + 1, 2);
        return known_region(region) ? region : std::string();
    }
    return {};
}

}  // namespace kelvaro::platform
