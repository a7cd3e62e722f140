#pragma once

#include <cstdint>
#include <set>

namespace kelvaro {

namespace platform {
class WindowSystem;
}

// The window timers of the animations and touch gestures.
inline constexpr uint32_t kTimerFlick = 100;
inline constexpr uint32_t kTimerSelectorScroll = 110;
inline constexpr uint32_t kTimerScrollTo = 120;
inline constexpr uint32_t kTimerSlide = 130;
inline constexpr uint32_t kTimerLongTap = 140;
inline constexpr uint32_t kTimerLongPress = 190;
inline constexpr uint32_t kTimerMultiTap = 200;
inline constexpr uint32_t kTimerVibration = 500;

// The window's timers and which of them run: a timer is stopped only when it was started.
class WindowTimers {
public:
    void attach(platform::WindowSystem* window) { window_ = window; }
    // Restarts a running timer with the new period. A period below 1 ms acts as 1 ms.
    void start(uint32_t id, int32_t period_ms);
    void stop(uint32_t id);
    bool running(uint32_t id) const { return running_.count(id) != 0; }
    const std::set<uint32_t>& ids() const { return running_; }

private:
    platform::WindowSystem* window_ = nullptr;
    std::set<uint32_t> running_;
};

}  // namespace kelvaro
