#include "hosts/device/device_data.h"

#include <filesystem>

namespace kelvaro::device {

DeviceData::DeviceData(const std::string& device_folder)
    : database((std::filesystem::path(device_folder) / "device.db").string()),
      contacts(database),
      registry(database) {
    // The phone's own writes are never dropped for a busy database: kept until they land.
    database.keep_busy_writes(true);
}

}  // namespace kelvaro::device
