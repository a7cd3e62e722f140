#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace kelvaro::device {
class DeviceDatabase;
}

namespace kelvaro::device::sync {

// The one CardDAV account, as kept in the device database (never its password).
struct Account {
    std::string url;   // as the user gave it
    std::string user;
    std::string name;
    std::string book;  // the address book's URL
    bool insecure = false;
    std::string password_place;  // "secret-service" or "file"
    std::string sync_token;      // "" until a sync report gave one
    std::string ctag;
    bool synced = false;  // a first sync has finished
};

// A phone contact and the server card it is: the card's name on the server, its ETag (empty
// while an upload of a new card is not yet confirmed), the contact's revision the card holds,
// and the card's text as last synced, kept so the fields the phone has no place for survive.
struct Link {
    uint32_t oid = 0;
    std::string href;
    std::string etag;
    bool confirmed = false;  // etag known: the server has the card
    int64_t revision = 0;
    std::string card;
};

// The contact's change tracking: its revision, and whether it is deleted (a tombstone).
struct Change {
    int64_t revision = 0;
    bool deleted = false;
};

// The account and link tables in the device database (made on first use). Every function runs
// in its own transaction, or as a savepoint of the caller's.
class SyncState {
public:
    explicit SyncState(DeviceDatabase& db) : db_(db) {}

    bool open();
    std::optional<Account> account();
    bool save_account(const Account& account);
    bool set_progress(const std::string& sync_token, const std::string& ctag);
    // Removes the account and every link; the contacts stay.
    bool remove_account();

    bool links(std::map<std::string, Link>& by_key);  // keyed by href_key
    bool save_link(const Link& link);
    bool drop_link(uint32_t oid);
    bool changes(std::map<uint32_t, Change>& by_oid);
    // The contact's revision now; 0 when it has none.
    int64_t revision(uint32_t oid);
    // Forgets a deleted contact's tombstone once its deletion reached the server.
    bool drop_tombstone(uint32_t oid);
    // Tombstones of contacts that were never on the server.
    bool drop_unlinked_tombstones();

    DeviceDatabase& db() { return db_; }

private:
    DeviceDatabase& db_;
};

}  // namespace kelvaro::device::sync
