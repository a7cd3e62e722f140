#pragma once

#include <cstdint>
#include <string>

namespace kelvaro::device {

class DeviceDatabase;

// The contact sync's schedule and its last result, kept in "device.db" beside the account the
// device tool adds: the sync writes them, the desktop phone reads them to sync in the background
// and to show the status line.
struct SyncStatus {
    static constexpr int64_t kDefaultIntervalSeconds = 15 * 60;

    bool account = false;  // an account is set up
    int64_t interval_seconds = kDefaultIntervalSeconds;
    int64_t finished = 0;  // when the last sync ended (seconds since 1970); 0 for never
    std::string error;     // why the last sync failed, "" when it went through
    std::string conflict;  // "conflicts/NAME.vcf" the last sync kept, or ""
    // Grows with every change to the phone's contacts, whoever makes it.
    int64_t change_mark = 0;
    // Contacts changed on the phone that the server does not have yet.
    bool unsent = false;
};

// False when the database cannot be read; a database without an account gives account false.
bool read_sync_status(DeviceDatabase& db, SyncStatus& out);
// The interval of the background sync; the account's other settings are the sync's own.
bool write_sync_interval(DeviceDatabase& db, int64_t seconds);
// The end of a sync: its time, why it failed ("" when it went through) and the conflict file
// it kept ("" for none).
bool write_last_sync(DeviceDatabase& db, int64_t finished, const std::string& error,
                     const std::string& conflict);

}  // namespace kelvaro::device
