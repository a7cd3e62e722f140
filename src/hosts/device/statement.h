#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hosts/device/device_database.h"

namespace kelvaro::device {

// One prepared statement, finalized on scope exit. Values are always bound, never spliced into
// the SQL text.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) { prepare(db, sql); }
    // The database's kept statement for `sql`, reset and cleared on scope exit; a fresh one
    // while the kept one is in use further up.
    Statement(DeviceDatabase& db, sqlite3* handle, const std::string& sql) {
        st_ = db.cached_statement(sql);
        kept_ = st_ && !sqlite3_stmt_busy(st_);
        if (!kept_) prepare(handle, sql);
    }
    ~Statement() {
        if (!kept_) {
            sqlite3_finalize(st_);
            return;
        }
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }

    void bind(int index, int64_t value) { sqlite3_bind_int64(st_, index, value); }
    void bind(int index, std::string_view text) {
        sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, std::span<const uint8_t> bytes) {
        sqlite3_bind_blob(st_, index, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    void bind_null(int index) { sqlite3_bind_null(st_, index); }

    // SQLITE_ROW, SQLITE_DONE or an error code; a statement that failed to prepare gives
    // SQLITE_ERROR.
    int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }

private:
    void prepare(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st_);
            st_ = nullptr;
        }
    }

    sqlite3_stmt* st_ = nullptr;
    bool kept_ = false;
};

}  // namespace kelvaro::device
