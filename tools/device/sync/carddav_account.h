#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/device/sync_status.h"

namespace kelvaro::device {
class DeviceDatabase;
}

namespace kelvaro::device::sync {

struct NewAccount {
    std::string url;
    std::string user;
    std::string password;
    std::string name;  // "" for the user at the server's host
    std::string book;  // the address book to use when the user has several; "" for the only one
    bool insecure = false;
    int64_t interval_seconds = SyncStatus::kDefaultIntervalSeconds;  // of the background sync
};

// Asks the server with the user's password, finds the address book, then keeps the account in
// the device database and the password in the Secret Service or the device folder's password
// file. 0 when added; 1 for a server or address book fault, 2 for anything else, with the
// reason. `notes` gets what the user should know (where the password is, the address book
// used).
int add_account(DeviceDatabase& db, const std::string& device_folder, const NewAccount& account,
                std::vector<std::string>& notes, std::string& error);

// "NAME\tUSER\tURL\tBOOK" lines of the one account (none when there is none); false when the
// database cannot be read.
bool list_accounts(DeviceDatabase& db, std::vector<std::string>& lines);

// Forgets the account, its password and which contacts were synced; the phone's contacts stay.
// False with the reason.
bool remove_account(DeviceDatabase& db, const std::string& device_folder, std::string& error);

}  // namespace kelvaro::device::sync
