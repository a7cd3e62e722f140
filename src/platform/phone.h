#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro::platform {

// One call of the phone's call log: start and end as file times (100-ns units since
// 1601-01-01, UTC), the kind, and the other side's number (UTF-8; empty when unknown).
struct CallLogEntry {
    uint64_t start = 0;
    uint64_t end = 0;
    int32_t kind = 0;  // 0 missed, 1 incoming, 2 outgoing
    std::string number;
};

// Results of reading the next call-log entry.
inline constexpr int kCallLogEntry = 0;
inline constexpr int kCallLogEnd = 1;
inline constexpr int kCallLogFailed = -1;

// The phone side of the device: calls placed for the program and the phone's call log. The
// cellular line and its call events arrive here as the telephony grows.
class Phone {
public:
    virtual ~Phone() = default;

    // The call log, newest call first: 1 when opened. Entries come one at a time until
    // kCallLogEnd (or kCallLogFailed); close ends the reading.
    virtual int open_call_log() = 0;
    virtual int next_call_log_entry(CallLogEntry& entry) = 0;
    virtual void close_call_log() = 0;

    // Asks the phone to call this number (UTF-8, as the user would dial it). The phone's own
    // call screen takes over from there; 1 when the phone accepted the request.
    virtual int make_call(std::string_view number) = 0;
};

}  // namespace kelvaro::platform
