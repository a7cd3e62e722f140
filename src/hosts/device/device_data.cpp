/*
 * Opens "device.db" in the device folder and builds the contact store and the registry on it,
 * keeping writes that meet a busy database until they land. It also finds the contact name for a
 * phone number by scanning every contact's phone numbers with a NumberMatcher.
 */
#include "hosts/device/device_data.h"

#include <filesystem>
#include <vector>

#include "contacts/number_match.h"
#include "hosts/device/contact_fields.h"
#include "platform/contact_store.h"
#include "platform/registry.h"

namespace kelvaro::device {

// The members are built in the order they are declared, so `database` exists before the contact
// store and the registry take it.
DeviceData::DeviceData(const std::string& device_folder)
    : database((std::filesystem::path(device_folder) / "device.db").string()),
      contacts(database),
      registry(database) {
    // The phone's own writes are never dropped for a busy database: kept until they land.
    database.keep_busy_writes(true);
}

std::string DeviceData::contact_name_for(std::string_view number,
                                         const platform::NumberPlan* plan) {
    uint32_t match = 0;
    // A missing, zero or out-of-range CallIDMatch falls back to kDefaultMatchLength.
    if (!registry.read_dword(platform::RegistryRoot::CurrentUser, "ControlPanel\\Phone",
                             "CallIDMatch", match) ||
        match == 0 || match > static_cast<uint32_t>(kMaxMatchDigits))
        match = kDefaultMatchLength;
    const NumberMatcher numbers(static_cast<int32_t>(match), plan);
    // Column 0 is the file-as name; the phone properties follow in field order, so values[i]
    // matches ids[i].
    std::vector<uint32_t> ids = {platform::prop::kFileAs};
    for (const ContactField& f : contact_fields())
        if (is_phone_property(f.id)) ids.push_back(f.id);
    std::string name;
    // read_all visits every row, so once a name is found each later row returns at once. A contact
    // without a file-as name is skipped even when its number matches.
    contacts.read_all(ids, [&](int, int, std::span<const platform::StoreValue> values) {
        if (!name.empty() || !values[0].present) return;
        for (size_t i = 1; i < values.size(); ++i) {
            if (values[i].present && numbers.matches(values[i].text, number)) {
                name = values[0].text;
                return;
            }
        }
    });
    return name;
}

}  // namespace kelvaro::device
