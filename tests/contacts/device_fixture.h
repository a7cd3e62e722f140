#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "config/log.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "support/scratch.h"

namespace kelvaro::testing {

// A fresh device database in a scratch folder, with its log beside it.
struct DeviceFixture : ::testing::Test {
    std::string dir = scratch_dir().string();
    Log log;
    device::DeviceDatabase db{dir + "/device.db", log};
    device::SqliteContactStore store{db};
    DeviceFixture() {
        log.set_path(dir + "/kv_log.txt");
        // A lock held by another process is waited for only briefly here.
        db.set_busy_wait(kTestBusyWaitMs);
    }
    static constexpr int kTestBusyWaitMs = 200;

    uint32_t add(std::map<uint32_t, std::string> texts, std::map<uint32_t, uint64_t> numbers = {}) {
        device::ContactItem item;
        item.texts = std::move(texts);
        item.numbers = std::move(numbers);
        EXPECT_EQ(store.save_item(item), 1);
        return item.object_id;
    }
    std::string log_text() const {
        std::ifstream in(dir + "/kv_log.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Another process's write transaction on the database while it lives.
class OtherWriter {
public:
    explicit OtherWriter(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherWriter() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

}  // namespace kelvaro::testing
