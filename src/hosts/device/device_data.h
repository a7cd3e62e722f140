#pragma once

#include <string>

#include "hosts/device/call_log.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sqlite_registry.h"

namespace kelvaro {
class Log;
namespace platform {
class CodePage;
}
}  // namespace kelvaro

namespace kelvaro::device {

// The phone's data in its device folder as both hosts hand it to the program: "device.db" with
// the contact store, the registry and the call log on it, texts converted with the device code
// page.
struct DeviceData {
    DeviceData(const std::string& device_folder, const platform::CodePage& code_page);
    // The program's log, once it exists, receives the database's failures.
    void set_log(Log& log) { database.set_log(log); }

    DeviceDatabase database;
    SqliteContactStore contacts;
    SqliteRegistry registry;
    CallLogTable calls{database};
};

// The code page conversion for the database.
TextCodec codec_for(const platform::CodePage& code_page);

}  // namespace kelvaro::device
