#pragma once

#include <cstddef>
#include <vector>

#include "platform/phone.h"

namespace kelvaro::device {

class DeviceDatabase;

// The phone's call log in the device database. Calls whose writes are kept while the database is
// busy are read with the others.
class CallLogTable {
public:
    explicit CallLogTable(DeviceDatabase& database) : database_(database) {}
    // 1 when the call was stored.
    int add(const platform::CallLogEntry& entry);
    // At most `limit` calls, the newest first (the latest start; the later stored on a tie).
    int read_newest_first(std::vector<platform::CallLogEntry>& out, size_t limit);
    // Forgets every call; the number of calls removed, or -1 when the log cannot be written.
    int clear();

private:
    DeviceDatabase& database_;
    std::vector<platform::CallLogEntry> kept_;  // under the database's lock
};

}  // namespace kelvaro::device
