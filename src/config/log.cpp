#include "config/log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "platform/clock.h"

namespace kelvaro {

namespace {

platform::SystemTime real_utc_now() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    platform::SystemTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.day_of_week = parts.tm_wday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    return t;
}

}  // namespace

void Log::set_path(std::string path) {
    std::lock_guard guard(lock_);
    path_ = std::move(path);
}

int Log::write(int level, const char* format, ...) {
    if (level >= threshold_) return 1;
    if (!format || !*format) return 0;

    std::lock_guard guard(lock_);
    std::FILE* file = std::fopen(path_.c_str(), "a+");
    if (!file) return 0;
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
