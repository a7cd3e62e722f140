#pragma once

#include <string_view>
#include <vector>

#include "platform/phone.h"

namespace kelvaro::testing {

// A phone whose call log is a list given by the test, newest first.
class LoggedPhone : public platform::Phone {
public:
    std::vector<platform::CallLogEntry> log;
    bool opens = true;
    int make_call(std::string_view) override { return 1; }
    int open_call_log() override {
        position_ = 0;
        return opens ? 1 : 0;
    }
    int next_call_log_entry(platform::CallLogEntry& entry) override {
        if (position_ >= log.size()) return platform::kCallLogEnd;
        entry = log[position_++];
        return platform::kCallLogEntry;
    }
    void close_call_log() override {}

private:
    size_t position_ = 0;
};

}  // namespace kelvaro::testing
