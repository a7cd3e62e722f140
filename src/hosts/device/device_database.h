#pragma once

#include <deque>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kelvaro {
class Log;
}

namespace kelvaro::device {

// The emulated phone's database file "device.db": contacts, registry and call log share it. One
// connection, WAL journal, a schema version; every operation runs in one transaction, and a
// database another process is writing is waited for (kBusyWaitMs) before the operation fails
// with a log line. With kept writes on (the phone's own programs), a write that still finds the
// database busy is kept and run again later instead. Safe to use from several threads: one
// recursive lock covers each operation.
class DeviceDatabase {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr int kBusyWaitMs = 3000;
    using Work = std::function<int(sqlite3*)>;

    DeviceDatabase(std::string path, Log& log) : path_(std::move(path)), log_(&log) {}
    // The log is given later with set_log; failures before that go unreported.
    explicit DeviceDatabase(std::string path) : path_(std::move(path)) {}
    ~DeviceDatabase();
    DeviceDatabase(const DeviceDatabase&) = delete;
    DeviceDatabase& operator=(const DeviceDatabase&) = delete;

    // Opens or creates the file and its tables. 1 when usable; later calls retry after a failure.
    int open();
    bool is_open() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    void set_log(Log& log) { log_ = &log; }
    // Writes a level-0 line when a log is set.
    void report(const char* text);

    enum class Access { Read, Write };
    // Runs `work` in one transaction. Its result 1 commits; 0 (nothing to do, no such item) and
    // -1 (a statement failed, logged with `what`) roll back. Returns 1 when committed.
    int transaction(Access access, const char* what, const std::function<int(sqlite3*)>& work);

    // A write that may be kept: run now like a Write transaction; when the database stays busy
    // past the wait, or writes kept earlier still wait, and kept writes are on, it is kept (with
    // a level-0 log line) to run again after them, `on_kept` runs under the database's lock and
    // the result is 1. `work` must own everything it writes: it may run long after this returns.
    // `describe` names what it saves for the user ("changes to “Ann”"); it is called only when
    // the write is kept.
    int write(const char* what, Work work, const std::function<std::string()>& describe,
              const std::function<void()>& on_kept = {});
    // Runs the kept writes in order until the database is busy again, waiting for its lock only
    // with `wait`; each write ends with the database free (landed, or failed for another reason,
    // logged and dropped). 1 when none is left.
    int retry_kept(bool wait);
    void keep_busy_writes(bool on) { keep_ = on; }
    size_t kept_count();
    // What the kept writes save, in their order.
    std::vector<std::string> kept_descriptions();
    // What the writes kept since the last call save.
    std::vector<std::string> take_newly_kept();

    // The wait for another connection's lock; kBusyWaitMs unless set.
    void set_busy_wait(int ms);
    // The last failure was the database being busy: another connection held it past the wait.
    bool busy() const { return busy_; }
    // SQLite's data_version of this connection: it changes when another connection (another
    // program) has committed a change since the last call. -1 when it cannot be read.
    int64_t data_version();

    // Gives back the page cache's unused pages: after a bulk read they hold rows nobody reads
    // again soon.
    void release_cache();

    // Logs a failed statement: "Device database: WHAT: MESSAGE".
    void log_error(const char* what);
    // The cause of the last failure (SQLite's message, e.g. "database is locked"), for messages
    // shown to the user.
    const std::string& last_error() const { return last_error_; }

    // The statement prepared once and kept until the database closes: statements run once per
    // contact in bulk work would otherwise be parsed again for every contact. Null when it does
    // not prepare. Use through Statement, which resets it after each use; only while the
    // database's lock is held (inside a transaction).
    sqlite3_stmt* cached_statement(const std::string& sql);

private:
    int create_schema();
    void close_connection();
    // Runs one kept statement that returns no rows; an SQLite result code.
    int run(const std::string& sql);

    struct KeptWrite {
        std::string what;
        std::string description;
        Work work;
    };

    std::string path_;
    Log* log_ = nullptr;
    sqlite3* db_ = nullptr;
    std::recursive_mutex lock_;
    int depth_ = 0;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::string last_error_;
    bool busy_ = false;
    bool quiet_busy_ = false;  // retries without waiting log no busy failure
    int busy_wait_ms_ = kBusyWaitMs;
    bool keep_ = false;
    std::deque<KeptWrite> kept_;
    std::vector<std::string> newly_kept_;
};

}  // namespace kelvaro::device
