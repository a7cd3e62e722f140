/*
 * Lists the contact properties the device database keeps as columns, and builds each column's name
 * from the property id. kStored's order matters: kFirstAdded indexes the first property added
 * after the first schema, and added_properties returns the tail from that point. The static_assert
 * fails the build if that index stops pointing at kHomeStreet.
 */
#include "hosts/device/contact_columns.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/contact_store.h"

namespace kelvaro::device {

namespace {
using namespace platform::prop;
constexpr std::array kStored = {
    kFileAs,
    kFirstName,
    kMiddleName,
    kLastName,
    kSuffix,
    kNickname,
    kCompany,
    kDepartment,
    kJobTitle,
    kMobile,
    kBusiness,
    kBusiness2,
    kHome,
    kHome2,
    kBusinessFax,
    kHomeFax,
    kCar,
    kRadio,
    kSim,
    kCompanyPhone,
    kAssistant,
    kPager,
    kDefaultNumber,
    kWebPage,
    kCategories,
    kEmail1,
    kEmail2,
    kEmail3,
    kSpouse,
    kChildren,
    kBirthday,
    kAnniversary,
    kIm1,
    kIm2,
    kIm3,
    kRingtone,
    kNotes,
    kPicture,
    // Added after the first schema (postal addresses).
    kHomeStreet,
    kHomeLocality,
    kHomeRegion,
    kHomePostalCode,
    kHomeCountry,
    kWorkStreet,
    kWorkLocality,
    kWorkRegion,
    kWorkPostalCode,
    kWorkCountry,
    kOtherStreet,
    kOtherLocality,
    kOtherRegion,
    kOtherPostalCode,
    kOtherCountry,
};
// There are 38 properties before the postal addresses, and 15 after.
constexpr size_t kFirstAdded = 38;
static_assert(kStored[kFirstAdded] == kHomeStreet);
}  // namespace

std::span<const uint32_t> stored_properties() {
    return kStored;
}

std::span<const uint32_t> added_properties() {
    return std::span<const uint32_t>(kStored).subspan(kFirstAdded);
}

bool is_stored_property(uint32_t id) {
    // This is a linear search over all 53 stored ids.
    return std::find(kStored.begin(), kStored.end(), id) != kStored.end();
}

std::string column_name(uint32_t id) {
    char name[16];
    // The name is "p_" followed by the id as eight zero-padded lowercase hex digits, so id 0x1f
    // gives "p_0000001f", which fits the 16-byte buffer.
    std::snprintf(name, sizeof name, "p_%08x", id);
    return name;
}

}  // namespace kelvaro::device
