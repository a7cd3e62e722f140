#pragma once

#include <string>
#include <vector>

namespace kelvaro::device {
class DeviceDatabase;
class SqliteContactStore;
}  // namespace kelvaro::device

namespace kelvaro::device::sync {

// kelvaro-device account add URL --user NAME (--password-stdin | --password-file FILE)
// [--name NAME] [--book HREF] [--insecure] | account list | account remove.
int account_command(DeviceDatabase& db, const std::string& device_folder,
                    const std::vector<std::string>& args);

// The account command's usage: on standard output when asked for (0), else as an error (2).
int account_usage(bool asked);

// kelvaro-device sync [--prefer server|phone]: prints a summary; 0 when everything went
// through, 1 when cards were refused or changes not taken, 2 when the sync could not run.
int sync_command(DeviceDatabase& db, SqliteContactStore& store, const std::string& device_folder,
                 const std::vector<std::string>& args);

}  // namespace kelvaro::device::sync
