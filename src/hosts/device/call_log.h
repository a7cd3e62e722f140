#pragma once

#include <cstddef>
#include <vector>

#include "platform/phone.h"

namespace kelvaro::device {

class DeviceDatabase;

// The phone's call log in the device database.
class CallLogTable {
public:
    explicit CallLogTable(DeviceDatabase& database) : database_(database) {}
    // 1 when the call was stored.
    int add(const platform::CallLogEntry& entry);
    // At most `limit` calls, the newest first (the latest start; the later stored on a tie).
    int read_newest_first(std::vector<platform::CallLogEntry>& out, size_t limit);

private:
    DeviceDatabase& database_;
};

}  // namespace kelvaro::device
