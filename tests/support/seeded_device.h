#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "config/log.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/contact_item.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"

namespace kelvaro::testing {

// A contact of fields as `kelvaro-device add` takes them ("first=Anna", "mobile=+1 555 0100").
inline device::ContactItem contact(std::initializer_list<std::string> fields) {
    device::ContactItem item;
    std::string error;
    for (const std::string& f : fields) EXPECT_TRUE(device::apply_field(item, f, error)) << error;
    return item;
}

// Stores these contacts in a new device database in the folder. True when all were saved.
inline bool seed_device(const std::string& device_dir, std::vector<device::ContactItem> items) {
    std::filesystem::create_directories(device_dir);
    Log log;
    device::DeviceDatabase db(device_dir + "/device.db", log);
    device::SqliteContactStore store(db);
    return store.save_items(items) == 1;
}

}  // namespace kelvaro::testing
