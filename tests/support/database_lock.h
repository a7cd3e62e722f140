#pragma once

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace kelvaro::testing {

// Another program's write transaction (BEGIN IMMEDIATE) on a database, held by a thread of its own
// from construction until `ms` have passed or release() is called; as an import of a large
// vCard file holds it.
class DatabaseLock {
public:
    DatabaseLock(const std::string& path, int ms) {
        std::promise<bool> taken;
        std::future<bool> result = taken.get_future();
        thread_ = std::thread([this, path, ms, &taken] {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            taken.set_value(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) ==
                            SQLITE_OK);
            {
                std::unique_lock lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return released_; });
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        locked_ = result.get();
    }
    ~DatabaseLock() {
        release();
        thread_.join();
    }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    bool locked() const { return locked_; }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    bool locked_ = false;
};

}  // namespace kelvaro::testing
