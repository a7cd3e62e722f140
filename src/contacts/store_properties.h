/*
 * Fixes the order in which contact properties are read from the platform store and the order in
 * which phones enter a record. ContactValue numbers the entries of kContactProperties, so a value
 * read for an entry is found by its enumerator. The address parts follow the 37 phone-store
 * entries in kind-major order and are reached through address_value. kPhoneOrder then picks the
 * phone entries out of those values in record order, each with the caption kind it gets.
 */
#pragma once

#include <array>
#include <cstdint>

#include "contacts/contact_record.h"
#include "platform/contact_store.h"

namespace kelvaro {

// The properties read for every contact, in this order: the phone store's 37, then the postal
// addresses (home, work, other; street, locality, region, postal code, country each).
enum ContactValue : int {
    kValueObjectId,
    kValueFileAs,
    kValueFirstName,
    kValueMiddleName,
    kValueLastName,
    kValueSuffix,
    kValueNickname,
    kValueCompany,
    kValueDepartment,
    kValueJobTitle,
    kValueMobile,
    kValueBusiness,
    kValueBusiness2,
    kValueHome,
    kValueHome2,
    kValueBusinessFax,
    kValueHomeFax,
    kValueCar,
    kValueRadio,
    kValueSim,
    kValueCompanyPhone,
    kValueAssistant,
    kValuePager,
    kValueDefaultNumber,
    kValueWebPage,
    kValueCategories,
    kValueEmail1,
    kValueEmail2,
    kValueEmail3,
    kValueSpouse,
    kValueChildren,
    kValueBirthday,
    kValueAnniversary,
    kValueIm1,
    kValueIm2,
    kValueIm3,
    kValueRingtone,
    kValueFirstAddress,
    // The table below lists fifteen address entries, three kinds of five parts, so the count comes
    // to 37 + 15 = 52.
    kValueCount =
        kValueFirstAddress + int{platform::kAddressKindCount} * platform::kAddressPartCount
};

// The value of one part of one address.
constexpr int address_value(platform::AddressKind kind, platform::AddressPart part) {
    // Each kind owns a run of kAddressPartCount entries. With five parts, kind 1 and part 2 give
    // 37 + 5 + 2 = 44, which is the work region entry in the table.
    return kValueFirstAddress + int{kind} * platform::kAddressPartCount + part;
}

// Must list the platform property for each ContactValue in enumerator order. A missing trailing
// entry would be zero-filled by the language, not rejected.
inline constexpr std::array<uint32_t, kValueCount> kContactProperties = {
    platform::prop::kObjectId,
    platform::prop::kFileAs,
    platform::prop::kFirstName,
    platform::prop::kMiddleName,
    platform::prop::kLastName,
    platform::prop::kSuffix,
    platform::prop::kNickname,
    platform::prop::kCompany,
    platform::prop::kDepartment,
    platform::prop::kJobTitle,
    platform::prop::kMobile,
    platform::prop::kBusiness,
    platform::prop::kBusiness2,
    platform::prop::kHome,
    platform::prop::kHome2,
    platform::prop::kBusinessFax,
    platform::prop::kHomeFax,
    platform::prop::kCar,
    platform::prop::kRadio,
    platform::prop::kSim,
    platform::prop::kCompanyPhone,
    platform::prop::kAssistant,
    platform::prop::kPager,
    platform::prop::kDefaultNumber,
    platform::prop::kWebPage,
    platform::prop::kCategories,
    platform::prop::kEmail1,
    platform::prop::kEmail2,
    platform::prop::kEmail3,
    platform::prop::kSpouse,
    platform::prop::kChildren,
    platform::prop::kBirthday,
    platform::prop::kAnniversary,
    platform::prop::kIm1,
    platform::prop::kIm2,
    platform::prop::kIm3,
    platform::prop::kRingtone,
    platform::prop::kHomeStreet,
    platform::prop::kHomeLocality,
    platform::prop::kHomeRegion,
    platform::prop::kHomePostalCode,
    platform::prop::kHomeCountry,
    platform::prop::kWorkStreet,
    platform::prop::kWorkLocality,
    platform::prop::kWorkRegion,
    platform::prop::kWorkPostalCode,
    platform::prop::kWorkCountry,
    platform::prop::kOtherStreet,
    platform::prop::kOtherLocality,
    platform::prop::kOtherRegion,
    platform::prop::kOtherPostalCode,
    platform::prop::kOtherCountry,
};
// Checks one address entry against platform::address_property, so a table order or a part
// numbering that drifts from the platform's fails to compile.
static_assert(kContactProperties[address_value(platform::kAddressWork, platform::kAddressRegion)] ==
              platform::address_property(platform::kAddressWork, platform::kAddressRegion));

// The order phones enter a record, which is not the order they are read in.
struct PhoneSlot {
    // The read entry that holds this phone's number.
    ContactValue value;
    // The caption kind. Business and Business2 share kPhoneBusiness, and both faxes share
    // kPhoneFax.
    PhoneKind kind;
};
// Mobile comes first and the two faxes last, although the read order puts the faxes right after
// Home2. The default number is read but is not a phone slot here.
inline constexpr std::array<PhoneSlot, 13> kPhoneOrder = {{
    {kValueMobile, kPhoneMobile},
    {kValueBusiness, kPhoneBusiness},
    {kValueHome, kPhoneHome},
    {kValueBusiness2, kPhoneBusiness},
    {kValueHome2, kPhoneHome},
    {kValueCar, kPhoneCar},
    {kValueRadio, kPhoneRadio},
    {kValueSim, kPhoneSim},
    {kValueCompanyPhone, kPhoneCompany},
    {kValueAssistant, kPhoneAssistant},
    {kValuePager, kPhonePager},
    {kValueBusinessFax, kPhoneFax},
    {kValueHomeFax, kPhoneFax},
}};

}  // namespace kelvaro
