/*
 * Keeps the CardDAV sync schedule and last result in a single-row table and reads them, with facts
 * from the account, change and link tables, into a SyncStatus. Writers create the table and its
 * row before updating, so an UPDATE always finds row 1. The reader leaves defaults where the
 * account or schedule table is missing.
 */
#include "hosts/device/sync_status.h"

#include <functional>

#include "hosts/device/device_database.h"
#include "hosts/device/statement.h"

namespace kelvaro::device {

namespace {

using Access = DeviceDatabase::Access;

// The CHECK allows only id 1, and INSERT OR IGNORE seeds that row once; the default of 900 seconds
// equals SyncStatus::kDefaultIntervalSeconds.
constexpr const char* kTableSql =
    "CREATE TABLE IF NOT EXISTS carddav_schedule (id INTEGER PRIMARY KEY CHECK (id = 1), "
    "interval_seconds INTEGER NOT NULL DEFAULT 900, finished INTEGER NOT NULL DEFAULT 0, error "
    "TEXT NOT NULL DEFAULT '', conflict TEXT NOT NULL DEFAULT '');"
    "INSERT OR IGNORE INTO carddav_schedule (id) VALUES (1)";

bool table_exists(sqlite3* db, const char* name) {
    Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    st.bind(1, std::string_view(name));
    return st.step() == SQLITE_ROW;
}

std::string column_text(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    // A NULL cell gives "".
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Runs `work` in one write transaction, the table made first.
bool write(DeviceDatabase& db, const char* what, const std::function<bool(sqlite3*)>& work) {
    if (!db.open()) return false;
    // The transaction gives 1 only when both table setup and work succeed; any failure gives -1
    // and this returns false.
    return db.transaction(Access::Write, what, [&](sqlite3* handle) {
        if (sqlite3_exec(handle, kTableSql, nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
        return work(handle) ? 1 : -1;
    }) == 1;
}

}  // namespace

bool read_sync_status(DeviceDatabase& db, SyncStatus& out) {
    // Resetting first leaves defaults in out on every early return or failure.
    out = SyncStatus{};
    if (!db.open()) return false;
    return db.transaction(Access::Read, "read sync status", [&](sqlite3* handle) {
        // Without the account table the read succeeds with all defaults, change mark 0 and unsent
        // false included.
        if (!table_exists(handle, "carddav_account")) return 1;
        {
            Statement st(handle, "SELECT count(*) FROM carddav_account");
            if (st.step() != SQLITE_ROW) return -1;
            out.account = sqlite3_column_int(st.get(), 0) > 0;
        }
        if (table_exists(handle, "carddav_schedule")) {
            Statement st(handle,
                         "SELECT interval_seconds, finished, error, conflict FROM "
                         "carddav_schedule WHERE id = 1");
            if (st.step() == SQLITE_ROW) {
                out.interval_seconds = sqlite3_column_int64(st.get(), 0);
                out.finished = sqlite3_column_int64(st.get(), 1);
                out.error = column_text(st.get(), 2);
                out.conflict = column_text(st.get(), 3);
            }
        }
        // coalesce gives 0 when contact_changes is empty; a missing table makes the step fail and
        // the whole read return false.
        Statement mark(handle, "SELECT coalesce(max(revision), 0) FROM contact_changes");
        if (mark.step() != SQLITE_ROW) return -1;
        out.change_mark = sqlite3_column_int64(mark.get(), 0);
        // A contact the server lacks: new, edited since its card, or deleted with a card left.
        Statement unsent(handle,
                         "SELECT EXISTS (SELECT 1 FROM contact_changes c LEFT JOIN "
                         "carddav_links l ON l.oid = c.oid WHERE (l.oid IS NULL AND c.deleted = "
                         "0) OR (l.oid IS NOT NULL AND (c.deleted = 1 OR c.revision > "
                         "l.revision)))");
        if (unsent.step() != SQLITE_ROW) return -1;
        out.unsent = sqlite3_column_int(unsent.get(), 0) != 0;
        return 1;
    }) == 1;
}

bool write_sync_interval(DeviceDatabase& db, int64_t seconds) {
    return write(db, "save sync interval", [&](sqlite3* handle) {
        Statement st(handle, "UPDATE carddav_schedule SET interval_seconds = ?1 WHERE id = 1");
        st.bind(1, seconds);
        return st.step() == SQLITE_DONE;
    });
}

bool write_last_sync(DeviceDatabase& db, int64_t finished, const std::string& error,
                     const std::string& conflict) {
    return write(db, "save sync result", [&](sqlite3* handle) {
        // Error and conflict are bound as text, "" meaning none, as the column defaults are.
        Statement st(handle,
                     "UPDATE carddav_schedule SET finished = ?1, error = ?2, conflict = ?3 "
                     "WHERE id = 1");
        st.bind(1, finished);
        st.bind(2, error);
        st.bind(3, conflict);
        return st.step() == SQLITE_DONE;
    });
}

}  // namespace kelvaro::device
