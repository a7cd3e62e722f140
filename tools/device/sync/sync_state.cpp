/*
 * Persists CardDAV sync state in the device database. It stores the single account row and one
 * link per synced contact, tying the contact's oid to a server href, ETag, revision and card text.
 * It also reads and trims the contact_changes rows the sync works from. Every method runs one
 * DeviceDatabase transaction whose callback returns 1 for success or -1 for failure, and the
 * boolean methods report whether 1 came back. open must succeed first so both tables exist before
 * any other call.
 */
#include "sync/sync_state.h"

#include "hosts/device/device_database.h"
#include "hosts/device/statement.h"
#include "sync/http_client.h"

namespace kelvaro::device::sync {

namespace {

using Access = DeviceDatabase::Access;

// The CHECK limits the account table to the single row with id 1. A NULL etag in carddav_links
// marks an unconfirmed ETag, and the UNIQUE href stops two contacts from linking to the same card.
constexpr const char* kTablesSql =
    "CREATE TABLE IF NOT EXISTS carddav_account (id INTEGER PRIMARY KEY CHECK (id = 1), url "
    "TEXT NOT NULL, user TEXT NOT NULL, name TEXT NOT NULL, book TEXT NOT NULL, insecure "
    "INTEGER NOT NULL, password_place TEXT NOT NULL, sync_token TEXT NOT NULL DEFAULT '', ctag "
    "TEXT NOT NULL DEFAULT '', synced INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS carddav_links (oid INTEGER PRIMARY KEY, href TEXT NOT NULL "
    "UNIQUE, etag TEXT, revision INTEGER NOT NULL, card TEXT NOT NULL)";

// NULL columns read as "", so NULL cannot be told from empty here; links tests the column type
// separately.
std::string column_text(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int done(Statement& st) {
    // Only SQLITE_DONE succeeds: a statement that yields a row, or fails, counts as failure.
    return st.step() == SQLITE_DONE ? 1 : -1;
}

}  // namespace

bool SyncState::open() {
    if (!db_.open()) return false;
    return db_.transaction(Access::Write, "prepare sync tables", [](sqlite3* db) {
        // CREATE TABLE IF NOT EXISTS makes this safe to repeat on every open.
        return sqlite3_exec(db, kTablesSql, nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : -1;
    }) == 1;
}

std::optional<Account> SyncState::account() {
    std::optional<Account> found;
    db_.transaction(Access::Read, "read sync account", [&](sqlite3* db) {
        Statement st(db,
                     "SELECT url, user, name, book, insecure, password_place, sync_token, ctag, "
                     "synced FROM carddav_account WHERE id = 1");
        const int rc = st.step();
        // No row means no account, and the transaction still succeeds. found also stays empty when
        // the read fails.
        if (rc == SQLITE_DONE) return 1;
        if (rc != SQLITE_ROW) return -1;
        Account a;
        a.url = column_text(st.get(), 0);
        a.user = column_text(st.get(), 1);
        a.name = column_text(st.get(), 2);
        a.book = column_text(st.get(), 3);
        a.insecure = sqlite3_column_int(st.get(), 4) != 0;
        a.password_place = column_text(st.get(), 5);
        a.sync_token = column_text(st.get(), 6);
        a.ctag = column_text(st.get(), 7);
        a.synced = sqlite3_column_int(st.get(), 8) != 0;
        found = std::move(a);
        return 1;
    });
    return found;
}

bool SyncState::save_account(const Account& a) {
    return db_.transaction(Access::Write, "save sync account", [&](sqlite3* db) {
        // INSERT OR REPLACE on id 1 overwrites the whole account row, so fields that are not meant
        // to change must be passed back as they were read.
        Statement st(db,
                     "INSERT OR REPLACE INTO carddav_account (id, url, user, name, book, "
                     "insecure, password_place, sync_token, ctag, synced) VALUES (1, ?1, ?2, ?3, "
                     "?4, ?5, ?6, ?7, ?8, ?9)");
        st.bind(1, a.url);
        st.bind(2, a.user);
        st.bind(3, a.name);
        st.bind(4, a.book);
        st.bind(5, int64_t{a.insecure});
        st.bind(6, a.password_place);
        st.bind(7, a.sync_token);
        st.bind(8, a.ctag);
        st.bind(9, int64_t{a.synced});
        return done(st);
    }) == 1;
}

bool SyncState::set_progress(const std::string& sync_token, const std::string& ctag) {
    return db_.transaction(Access::Write, "save sync progress", [&](sqlite3* db) {
        Statement st(db,
                     "UPDATE carddav_account SET sync_token = ?1, ctag = ?2, synced = 1 WHERE id "
                     "= 1");
        st.bind(1, sync_token);
        st.bind(2, ctag);
        return done(st);
    }) == 1;
}

bool SyncState::remove_account() {
    return db_.transaction(Access::Write, "remove sync account", [](sqlite3* db) {
        // Clears the account, every link and the deletion tombstones; contact_changes rows for
        // live contacts stay.
        return sqlite3_exec(db,
                            "DELETE FROM carddav_account; DELETE FROM carddav_links; DELETE FROM "
                            "contact_changes WHERE deleted = 1",
                            nullptr, nullptr, nullptr) == SQLITE_OK
                   ? 1
                   : -1;
    }) == 1;
}

bool SyncState::links(std::map<std::string, Link>& by_key) {
    // Cleared before the read, so a failed read leaves an empty map rather than stale entries.
    by_key.clear();
    return db_.transaction(Access::Read, "read sync links", [&](sqlite3* db) {
        Statement st(db, "SELECT oid, href, etag, revision, card FROM carddav_links");
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            Link l;
            l.oid = static_cast<uint32_t>(sqlite3_column_int64(st.get(), 0));
            l.href = column_text(st.get(), 1);
            // Tested before column_text, because a NULL etag reads back as "" and this flag is the
            // only way to tell it from an empty ETag.
            l.confirmed = sqlite3_column_type(st.get(), 2) != SQLITE_NULL;
            l.etag = column_text(st.get(), 2);
            l.revision = sqlite3_column_int64(st.get(), 3);
            l.card = column_text(st.get(), 4);
            // Keyed by href_key, so hrefs that differ only in percent-encoding, or in being
            // absolute or relative, meet at one entry; a later row with the same key replaces an
            // earlier one.
            by_key[href_key(l.href)] = std::move(l);
        }
        return rc == SQLITE_DONE ? 1 : -1;
    }) == 1;
}

bool SyncState::save_link(const Link& l) {
    return db_.transaction(Access::Write, "save sync link", [&](sqlite3* db) {
        Statement st(db,
                     "INSERT OR REPLACE INTO carddav_links (oid, href, etag, revision, card) "
                     "VALUES (?1, ?2, ?3, ?4, ?5)");
        st.bind(1, static_cast<int64_t>(l.oid));
        st.bind(2, l.href);
        // An unconfirmed link is written with a NULL etag, which links reads back as confirmed ==
        // false.
        if (l.confirmed)
            st.bind(3, l.etag);
        else
            st.bind_null(3);
        st.bind(4, l.revision);
        st.bind(5, l.card);
        return done(st);
    }) == 1;
}

bool SyncState::drop_link(uint32_t oid) {
    return db_.transaction(Access::Write, "drop sync link", [&](sqlite3* db) {
        // Removes only the link; the contact's changes row stays.
        Statement st(db, "DELETE FROM carddav_links WHERE oid = ?1");
        st.bind(1, static_cast<int64_t>(oid));
        return done(st);
    }) == 1;
}

bool SyncState::changes(std::map<uint32_t, Change>& by_oid) {
    by_oid.clear();
    return db_.transaction(Access::Read, "read contact changes", [&](sqlite3* db) {
        Statement st(db, "SELECT oid, revision, deleted FROM contact_changes");
        int rc;
        // Each row gives the contact's revision and whether the row is a deletion tombstone.
        while ((rc = st.step()) == SQLITE_ROW)
            by_oid[static_cast<uint32_t>(sqlite3_column_int64(st.get(), 0))] = {
                sqlite3_column_int64(st.get(), 1), sqlite3_column_int(st.get(), 2) != 0};
        return rc == SQLITE_DONE ? 1 : -1;
    }) == 1;
}

// Returns 0 when the contact has no live row, has only a tombstone, or the read fails; callers
// cannot tell these cases apart.
int64_t SyncState::revision(uint32_t oid) {
    int64_t found = 0;
    db_.transaction(Access::Read, "read contact revision", [&](sqlite3* db) {
        Statement st(db, "SELECT revision FROM contact_changes WHERE oid = ?1 AND deleted = 0");
        st.bind(1, static_cast<int64_t>(oid));
        const int rc = st.step();
        if (rc == SQLITE_ROW) found = sqlite3_column_int64(st.get(), 0);
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? 1 : -1;
    });
    return found;
}

bool SyncState::drop_tombstone(uint32_t oid) {
    return db_.transaction(Access::Write, "drop tombstone", [&](sqlite3* db) {
        // Only the tombstone is removed; a live row for the same oid stays.
        Statement st(db, "DELETE FROM contact_changes WHERE oid = ?1 AND deleted = 1");
        st.bind(1, static_cast<int64_t>(oid));
        return done(st);
    }) == 1;
}

// Removes tombstones of contacts that have no link, since there is no server card to delete for
// them.
bool SyncState::drop_unlinked_tombstones() {
    return db_.transaction(Access::Write, "drop tombstones", [](sqlite3* db) {
        return sqlite3_exec(db,
                            "DELETE FROM contact_changes WHERE deleted = 1 AND oid NOT IN "
                            "(SELECT oid FROM carddav_links)",
                            nullptr, nullptr, nullptr) == SQLITE_OK
                   ? 1
                   : -1;
    }) == 1;
}

}  // namespace kelvaro::device::sync
