#include "hosts/device/device_database.h"

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "config/log.h"
#include "hosts/device/contact_columns.h"

namespace kelvaro::device {

namespace {

std::string column_type(uint32_t id) {
    switch (id & 0xFFFF) {
        case 0x001F:
            return " TEXT";
        case 0x0064:
            return " BLOB";
        default:
            return " INTEGER";
    }
}

std::string contacts_table_sql() {
    // AUTOINCREMENT keeps identifiers stable: a deleted contact's identifier is never handed
    // out again, so a stale reference can never reach another contact.
    std::string sql = "CREATE TABLE IF NOT EXISTS contacts (oid INTEGER PRIMARY KEY AUTOINCREMENT";
    for (uint32_t id : stored_properties()) sql += ", " + column_name(id) + column_type(id);
    return sql + ")";
}

// The columns of properties added after the first schema that the contacts table lacks. Adding
// a column changes no row and no other column, so a reader of the older columns reads what it
// read before.
std::vector<uint32_t> missing_columns(sqlite3* db) {
    std::vector<uint32_t> missing;
    for (uint32_t id : added_properties()) {
        sqlite3_stmt* st = nullptr;
        const std::string sql =
            "SELECT 1 FROM pragma_table_info('contacts') WHERE name = '" + column_name(id) + "'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) != SQLITE_ROW)
            missing.push_back(id);
        sqlite3_finalize(st);
    }
    return missing;
}

int add_missing_columns(sqlite3* db) {
    for (uint32_t id : missing_columns(db)) {
        const std::string sql =
            "ALTER TABLE contacts ADD COLUMN " + column_name(id) + column_type(id);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
    }
    return 1;
}

constexpr const char* kRegistrySql =
    "CREATE TABLE IF NOT EXISTS registry_keys (root INTEGER NOT NULL, key TEXT NOT NULL COLLATE "
    "NOCASE, PRIMARY KEY (root, key));"
    "CREATE TABLE IF NOT EXISTS registry_values (root INTEGER NOT NULL, key TEXT NOT NULL COLLATE "
    "NOCASE, name TEXT NOT NULL COLLATE NOCASE, kind INTEGER NOT NULL, value, PRIMARY KEY (root, "
    "key, name))";

// The phone has its own contacts program registered as the contacts manager (local machine
// root 2, string kind 1); programs may take the place and give it back, but never create the
// key. Databases made before the key was part of the phone's set-up get it, with its value, at
// their next open; a phone that has the key keeps whatever value it holds.
constexpr const char* kPhoneRegistrySql =
    "INSERT OR IGNORE INTO registry_values (root, key, name, kind, value) SELECT 2, "
    "'Shell\\Applications\\Contacts', 'Program', 1, ':contacts' WHERE NOT EXISTS (SELECT 1 "
    "FROM registry_keys WHERE root = 2 AND key = 'Shell\\Applications\\Contacts');"
    "INSERT OR IGNORE INTO registry_keys (root, key) VALUES (2, 'Shell\\Applications\\Contacts')";

// Added after the first schema: created by an open that finds them missing, so older databases
// get them too.
constexpr const char* kLaterTablesSql =
    "CREATE TABLE IF NOT EXISTS call_log (id INTEGER PRIMARY KEY AUTOINCREMENT, start INTEGER NOT "
    "NULL, finish INTEGER NOT NULL, kind INTEGER NOT NULL, number TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sent_messages (id INTEGER PRIMARY KEY AUTOINCREMENT, sent "
    "INTEGER NOT NULL, service TEXT NOT NULL, recipient TEXT NOT NULL, body TEXT NOT NULL)";

// Change tracking for synchronisation: every insert, edit and delete of a contact, whoever makes
// it, gives the contact the next revision; a deleted contact keeps its row as a tombstone
// (deleted = 1). Contacts stored before tracking began get revision 1. Runs after the contacts
// table exists.
constexpr const char* kChangeTrackingSql =
    "CREATE TABLE IF NOT EXISTS contact_changes (oid INTEGER PRIMARY KEY, revision INTEGER NOT "
    "NULL, deleted INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS contact_changes_revision ON contact_changes (revision);"
    "INSERT OR IGNORE INTO contact_changes (oid, revision) SELECT oid, 1 FROM contacts;"
    "CREATE TRIGGER IF NOT EXISTS contact_inserted AFTER INSERT ON contacts BEGIN INSERT OR "
    "REPLACE INTO contact_changes (oid, revision, deleted) VALUES (new.oid, (SELECT "
    "coalesce(max(revision), 0) + 1 FROM contact_changes), 0); END;"
    "CREATE TRIGGER IF NOT EXISTS contact_updated AFTER UPDATE ON contacts BEGIN INSERT OR "
    "REPLACE INTO contact_changes (oid, revision, deleted) VALUES (new.oid, (SELECT "
    "coalesce(max(revision), 0) + 1 FROM contact_changes), 0); END;"
    "CREATE TRIGGER IF NOT EXISTS contact_deleted AFTER DELETE ON contacts BEGIN INSERT OR "
    "REPLACE INTO contact_changes (oid, revision, deleted) VALUES (old.oid, (SELECT "
    "coalesce(max(revision), 0) + 1 FROM contact_changes), 1); END";

}  // namespace

DeviceDatabase::~DeviceDatabase() {
    close_connection();
}

void DeviceDatabase::close_connection() {
    // Kept statements belong to the connection: a later open must prepare its own.
    for (auto& [sql, st] : statements_) sqlite3_finalize(st);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* DeviceDatabase::cached_statement(const std::string& sql) {
    std::lock_guard guard(lock_);
    if (!db_) return nullptr;
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    statements_.emplace(sql, st);
    return st;
}

int DeviceDatabase::run(const std::string& sql) {
    sqlite3_stmt* st = cached_statement(sql);
    if (!st) return SQLITE_ERROR;
    const int rc = sqlite3_step(st);
    // The reset keeps the step's error message for the log.
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int64_t DeviceDatabase::data_version() {
    std::lock_guard guard(lock_);
    sqlite3_stmt* st = cached_statement("PRAGMA data_version");
    if (!st) return -1;
    const int64_t version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_reset(st);
    return version;
}

void DeviceDatabase::release_cache() {
    std::lock_guard guard(lock_);
    if (db_) sqlite3_db_release_memory(db_);
}

void DeviceDatabase::log_error(const char* what) {
    last_error_ = db_ ? sqlite3_errmsg(db_) : "not open";
    const int code = db_ ? sqlite3_errcode(db_) & 0xFF : SQLITE_ERROR;
    busy_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    if (busy_ && quiet_busy_) return;
    if (log_) log_->write(0, "Device database: %s: %s", what, last_error_.c_str());
}

void DeviceDatabase::set_busy_wait(int ms) {
    std::lock_guard guard(lock_);
    busy_wait_ms_ = ms;
    if (db_) sqlite3_busy_timeout(db_, busy_wait_ms_);
}

int DeviceDatabase::write(const char* what, Work work, const std::function<std::string()>& describe,
                          const std::function<void()>& on_kept) {
    std::lock_guard guard(lock_);
    // Inside another transaction the lock is already held: nothing can be busy.
    if (!keep_ || depth_ > 0) return transaction(Access::Write, what, work);
    if (!db_) return 0;
    // A write never overtakes the ones kept before it.
    if (!kept_.empty()) retry_kept(false);
    if (kept_.empty()) {
        const int result = transaction(Access::Write, what, work);
        if (result || !busy_) return result;
    }
    std::string description = describe ? describe() : std::string(what);
    if (log_)
        log_->write(0, "Device database: %s: kept until the database is free: %s", what,
                    description.c_str());
    newly_kept_.push_back(description);
    kept_.push_back({what, std::move(description), std::move(work)});
    if (on_kept) on_kept();
    return 1;
}

int DeviceDatabase::retry_kept(bool wait) {
    std::lock_guard guard(lock_);
    if (kept_.empty()) return 1;
    if (depth_ > 0 || !db_) return 0;
    if (!wait) {
        sqlite3_busy_timeout(db_, 0);
        quiet_busy_ = true;
    }
    while (!kept_.empty()) {
        KeptWrite& next = kept_.front();
        if (!transaction(Access::Write, next.what.c_str(), next.work) && busy_) break;
        // Landed, or failed for a reason waiting does not mend (logged by the transaction).
        if (log_)
            log_->write(2, "Device database: %s: kept write done: %s", next.what.c_str(),
                        next.description.c_str());
        kept_.pop_front();
    }
    if (!wait) {
        sqlite3_busy_timeout(db_, busy_wait_ms_);
        quiet_busy_ = false;
    }
    return kept_.empty() ? 1 : 0;
}

size_t DeviceDatabase::kept_count() {
    std::lock_guard guard(lock_);
    return kept_.size();
}

std::vector<std::string> DeviceDatabase::kept_descriptions() {
    std::lock_guard guard(lock_);
    std::vector<std::string> out;
    for (const KeptWrite& k : kept_) out.push_back(k.description);
    return out;
}

std::vector<std::string> DeviceDatabase::take_newly_kept() {
    std::lock_guard guard(lock_);
    return std::exchange(newly_kept_, {});
}

void DeviceDatabase::report(const char* text) {
    if (log_) log_->write(0, "Device database: %s", text);
}

int DeviceDatabase::open() {
    std::lock_guard guard(lock_);
    if (db_) return 1;
    sqlite3* db = nullptr;
    // The connection is only ever used under lock_, so SQLite's own mutex per call (a lock and
    // an unlock for every column of every row read) would guard nothing more.
    int rc =
        sqlite3_open_v2(path_.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        last_error_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (log_)
            log_->write(0, "Device database: cannot open %s: %s", path_.c_str(),
                        last_error_.c_str());
        sqlite3_close_v2(db);
        return 0;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, busy_wait_ms_);
    sqlite3_extended_result_codes(db_, 1);
    const bool wal =
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!wal) {
        last_error_ = sqlite3_errmsg(db_);
        const int code = sqlite3_errcode(db_) & 0xFF;
        busy_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
    if (!wal || !create_schema()) {
        if (log_)
            log_->write(0, "Device database: cannot use %s: %s", path_.c_str(),
                        last_error_.c_str());
        close_connection();
        return 0;
    }
    return 1;
}

namespace {

// PRAGMA user_version, or -1 when it cannot be read.
int schema_version(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return version;
}

// 1 when the query's one number is `expected`.
int counts(sqlite3* db, const char* sql, int expected) {
    sqlite3_stmt* st = nullptr;
    int found = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        found = sqlite3_column_int(st, 0) == expected;
    sqlite3_finalize(st);
    return found;
}

// 1 when what was added after the first schema is there: the call log and sent messages
// tables, the contacts-manager key of the phone's set-up, the change tracking and the columns
// of added properties.
int has_later_additions(sqlite3* db) {
    return missing_columns(db).empty() &&
           counts(db,
                  "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name = "
                  "'contact_changes') OR (type = 'trigger' AND name IN ('contact_inserted', "
                  "'contact_updated', 'contact_deleted'))",
                  4) &&
           counts(db,
                  "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                  "('call_log', 'sent_messages')",
                  2) &&
           counts(db,
                  "SELECT count(*) FROM registry_keys WHERE root = 2 AND key = "
                  "'Shell\\Applications\\Contacts'",
                  1);
}

}  // namespace

int DeviceDatabase::create_schema() {
    // Only a database without its tables needs the write lock: one that another process is
    // writing still opens for reading.
    int version = -1, later_additions = 0;
    if (!transaction(Access::Read, "read schema version", [&](sqlite3* db) {
            version = schema_version(db);
            later_additions = has_later_additions(db);
            return version < 0 ? -1 : 1;
        }))
        return 0;
    if (version >= kSchemaVersion && later_additions) return 1;
    return transaction(Access::Write, "create tables", [](sqlite3* db) {
        const int current = schema_version(db);
        if (current < 0) return -1;
        if (sqlite3_exec(db, kLaterTablesSql, nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
        if (current >= kSchemaVersion) {
            const std::string sql = std::string(kRegistrySql) + ";" + kPhoneRegistrySql + ";" +
                                    kChangeTrackingSql;
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
            return add_missing_columns(db);
        }
        std::string sql = contacts_table_sql() + ";" + kRegistrySql + ";" + kPhoneRegistrySql +
                          ";" + kChangeTrackingSql + ";PRAGMA user_version=" +
                          std::to_string(kSchemaVersion);
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : -1;
    });
}

int DeviceDatabase::transaction(Access access, const char* what,
                                const std::function<int(sqlite3*)>& work) {
    std::lock_guard guard(lock_);
    if (!db_) return 0;
    // What was kept goes first when the database is free again; a read does not wait for it.
    if (depth_ == 0 && access == Access::Read && !kept_.empty()) retry_kept(false);
    busy_ = false;
    // An operation may run inside another one on the same thread (a picture read while all
    // contacts are being read): the inner one becomes a savepoint of the outer transaction.
    const bool nested = depth_ > 0;
    const char* begin = nested                    ? "SAVEPOINT inner"
                        : access == Access::Write ? "BEGIN IMMEDIATE"
                                                  : "BEGIN";
    auto roll_back = [&] {
        if (!nested) {
            run("ROLLBACK");
        } else if (run("ROLLBACK TO inner") == SQLITE_OK) {
            run("RELEASE inner");
        }
    };
    if (run(begin) != SQLITE_OK) {
        log_error(what);
        return 0;
    }
    ++depth_;
    int result = work(db_);
    --depth_;
    if (result != 1) {
        // The reason is logged before the rollback replaces the error message.
        if (result < 0) log_error(what);
        roll_back();
        return 0;
    }
    if (run(nested ? "RELEASE inner" : "COMMIT") != SQLITE_OK) {
        log_error(what);
        roll_back();
        return 0;
    }
    return 1;
}

}  // namespace kelvaro::device
