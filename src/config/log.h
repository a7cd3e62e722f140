#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace kelvaro {
namespace platform {
class Clock;
}

// The diagnostic log: "kv_log.txt" in the program folder, opened, appended and closed for each
// message. Level 0 failures, 1 missing keys, 2 trace; a message is written only when its level is
// below the threshold. Safe to call from any thread: one lock covers a whole message.
class Log {
public:
    static constexpr int8_t kInitialThreshold = 3;

    void set_path(std::string path);
    const std::string& path() const { return path_; }

    // The UTC time of the prefix comes from this clock (the real one when none is set).
    void set_clock(const platform::Clock* clock) { clock_ = clock; }

    void set_threshold(int8_t threshold) { threshold_ = threshold; }
    int8_t threshold() const { return threshold_; }

    // 1 when written or filtered out; 0 for an empty format or a file that cannot be opened.
    int write(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // While set, failures (level 0) also go to this stream as "kelvaro: text", whatever the
    // threshold: start-up sets standard error, so what stops it reaches the terminal too.
    void set_echo(std::FILE* stream) { echo_ = stream; }
    // A line for the echo stream alone; nothing when none is set.
    void echo(const char* text);

private:
    std::mutex lock_;
    std::string path_;
    const platform::Clock* clock_ = nullptr;
    std::atomic<int8_t> threshold_{kInitialThreshold};
    std::atomic<std::FILE*> echo_{nullptr};
};

}  // namespace kelvaro
