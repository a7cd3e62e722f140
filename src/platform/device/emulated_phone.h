#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/phone.h"

namespace kelvaro {
class Log;
}

namespace kelvaro::device {
class CallLogTable;
}

namespace kelvaro::platform {

class Clock;

// The call the phone has in hand. Calls the user places start out dialling.
enum class CallState { Idle, Dialling };

struct Call {
    CallState state = CallState::Idle;
    std::string number;    // as it was dialled (UTF-8)
    uint32_t started = 0;  // tick count when the call began
};

// What happened to the call, as the phone tells the hosts that show it.
enum class CallEvent { Dialled, Ended };

// True for a number a person could dial: digits with '+', '*', '#', spaces, dashes and
// parentheses, at least one digit, at most kMaxNumberLength bytes.
bool dialable_number(std::string_view number);
inline constexpr size_t kMaxNumberLength = 64;

// The phone side of the emulated phone, shared by both hosts and free of any window system: it
// places and ends calls and tells its listeners, which draw the phone's call screen and print
// the simulator's lines.
class EmulatedPhone : public Phone {
public:
    using Listener = std::function<void(CallEvent, const Call&)>;

    explicit EmulatedPhone(const Clock& clock) : clock_(clock) {}
    // The program's log, once it exists, receives refused requests.
    void set_log(Log& log) { log_ = &log; }
    // Where finished calls are logged; without one the log is empty.
    void set_call_log(device::CallLogTable* calls) { calls_ = calls; }

    // Starts an outgoing call; refuses (0, with a log line) a number that cannot be dialled or a
    // second call while one is in progress.
    int make_call(std::string_view number) override;
    // Ends the call in progress and logs it; 0 when there is none.
    int hang_up();

    // The call log: read whole at open, handed out newest first.
    int open_call_log() override;
    int next_call_log_entry(CallLogEntry& entry) override;
    void close_call_log() override;

    const Call& call() const { return call_; }
    bool in_call() const { return call_.state != CallState::Idle; }
    // Milliseconds since the call began, 0 without a call.
    uint32_t call_duration() const;

    // Listeners are told after each change, in the order they were added. The id removes one.
    int add_listener(Listener listener);
    void remove_listener(int id);

private:
    void notify(CallEvent event);
    void refuse(const char* reason, std::string_view number);

    const Clock& clock_;
    Log* log_ = nullptr;
    Call call_;
    uint64_t call_start_ = 0;  // file time of the call's start
    device::CallLogTable* calls_ = nullptr;
    std::vector<CallLogEntry> reading_;
    size_t read_position_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_listener_id_ = 1;
};

}  // namespace kelvaro::platform
