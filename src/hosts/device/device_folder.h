#pragma once

#include <string>

#include "platform/device.h"

namespace kelvaro::platform {

// The component services of the emulated phone run on its device folder (the device database
// lives there): starting them makes sure the folder exists and can be written.
class DeviceFolderServices : public ComponentServices {
public:
    explicit DeviceFolderServices(std::string device_folder) : folder_(std::move(device_folder)) {}
    int start() override;

private:
    std::string folder_;
};

}  // namespace kelvaro::platform
