/*
 * Creates the device folder when it is missing; start gives 1 only for a directory this process
 * can write and enter, 0 otherwise or for an empty path.
 */
#include "hosts/device/device_folder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace kelvaro::platform {

int DeviceFolderServices::start() {
    if (folder_.empty()) return 0;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!std::filesystem::is_directory(folder_, error)) return 0;
    return access(folder_.c_str(), W_OK | X_OK) == 0 ? 1 : 0;
}

}  // namespace kelvaro::platform
