#pragma once

#include <string>
#include <string_view>

#include "hosts/device/call_log.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sqlite_registry.h"

namespace kelvaro {
class Log;
namespace platform {
class NumberPlan;
}
}  // namespace kelvaro

namespace kelvaro::device {

// The phone's data in its device folder as both hosts hand it to the program: "device.db" with
// the contact store, the registry and the call log on it.
struct DeviceData {
    explicit DeviceData(const std::string& device_folder);
    // The program's log, once it exists, receives the database's failures.
    void set_log(Log& log) { database.set_log(log); }
    // Who the phone's contacts name for this number (UTF-8), as the phone's own dialer shows
    // it: the file-as name of the first contact holding a number the program's NumberMatcher
    // takes for it (the registry's CallIDMatch digits, 7 without it; countries told apart by
    // `plan`); empty for nobody.
    std::string contact_name_for(std::string_view number, const platform::NumberPlan* plan);

    DeviceDatabase database;
    SqliteContactStore contacts;
    SqliteRegistry registry;
    CallLogTable calls{database};
};

}  // namespace kelvaro::device
