/*
 * Writes log lines. A level-0 message is echoed to the echo stream, whatever the threshold.
 * Messages below the threshold are appended to the log file with a UTC timestamp and their level;
 * the file is opened and closed for each line under the lock that also guards the path.
 */
#include "config/log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "platform/clock.h"

namespace kelvaro {

namespace {

// The current UTC time, broken down to whole seconds; day_of_week counts Sunday as 0.
platform::SystemTime real_utc_now() {
    using namespace std::chrono;
    auto now = floor<seconds>(system_clock::now());
    auto day = floor<days>(now);
    year_month_day date(day);
    hh_mm_ss clock_time(now - day);
    platform::SystemTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.day_of_week = static_cast<int>(weekday(day).c_encoding());
    t.hour = static_cast<int>(clock_time.hours().count());
    t.minute = static_cast<int>(clock_time.minutes().count());
    t.second = static_cast<int>(clock_time.seconds().count());
    return t;
}

}  // namespace

void Log::set_path(std::string path) {
    std::lock_guard guard(lock_);
    path_ = std::move(path);
}

void Log::echo(const char* text) {
    if (std::FILE* stream = echo_) std::fprintf(stream, "kelvaro: %s\n", text);
}

int Log::write(int level, const char* format, ...) {
    if (std::FILE* stream = echo_; level == 0 && stream && format && *format) {
        va_list args;
        va_start(args, format);
        std::fputs("kelvaro: ", stream);
        std::vfprintf(stream, format, args);
        std::fputc('\n', stream);
        va_end(args);
    }
    // Returns 1 when the level filters the message out, and 0 only for an empty format or a file
    // that cannot be opened.
    if (level >= threshold_) return 1;
    if (!format || !*format) return 0;

    std::lock_guard guard(lock_);
    std::FILE* file = std::fopen(path_.c_str(), "a+");
    if (!file) return 0;
    // Uses the injected clock when one is set, else the system clock.
    platform::SystemTime t = clock_ ? clock_->utc_now() : real_utc_now();
    std::fprintf(file, "[%04i-%02i-%02i %02i:%02i:%02i] (%i) ", t.year, t.month, t.day, t.hour,
                 t.minute, t.second, level);
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
    return 1;
}

}  // namespace kelvaro
