#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "contacts/number_match.h"
#include "sync/card_merge.h"

namespace kelvaro::device {
class DeviceDatabase;
class SqliteContactStore;
}  // namespace kelvaro::device

namespace kelvaro::device::sync {

struct SyncOptions {
    std::string device_folder;  // backups/ and conflicts/ are made in it
    Prefer prefer = Prefer::Server;
    NumberMatcher numbers;  // when two numbers are the same
    // Called as cards are fetched and sent (done, total); may be empty.
    std::function<void(const char* what, int done, int total)> progress;
};

// What a sync did, for its summary.
struct SyncReport {
    // On the phone, from the server's cards.
    int phone_added = 0, phone_changed = 0, phone_deleted = 0;
    // On the server, from the phone's contacts.
    int server_added = 0, server_changed = 0, server_deleted = 0;
    int merged = 0;  // a phone contact and a server card found to be the same person
    std::vector<std::string> conflicts;  // who, which fields, where the losing version is
    std::vector<std::string> refused;    // "HREF: reason": server cards the phone cannot take
    std::vector<std::string> failed;     // changes the server did not take; tried again next time
    std::string backup;                  // the backup written before the sync, or ""
    std::string kept_conflict;           // "conflicts/NAME.vcf", the last conflict kept, or ""
    std::string error;                   // why the sync stopped, or ""
    bool busy = false;                   // another sync of the device folder was running

    // 0 when everything went through, 1 when some cards were refused or changes not taken,
    // 2 when the sync could not run (no account, no server, wrong password).
    int exit_code() const;
};

// One two-way sync of the phone's contacts with the account's address book. Safe to stop at
// any moment: the next sync finishes the work without losing or doubling a contact. One at a
// time: while another sync of the device folder runs, this one stops at once ("a sync is
// running"). Its end is kept in the device database for the status line.
int run_sync(DeviceDatabase& db, SqliteContactStore& store, const SyncOptions& options,
             SyncReport& report);

}  // namespace kelvaro::device::sync
