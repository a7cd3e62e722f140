#pragma once

#include <cstdint>
#include <set>

namespace kelvaro {

struct App;

// The window timers of the animations and touch gestures.
inline constexpr uint32_t kTimerFlick = 100;
inline constexpr uint32_t kTimerSelectorScroll = 110;
inline constexpr uint32_t kTimerScrollTo = 120;
inline constexpr uint32_t kTimerSlide = 130;
inline constexpr uint32_t kTimerLongTap = 140;
inline constexpr uint32_t kTimerLongPress = 190;
inline constexpr uint32_t kTimerMultiTap = 200;
inline constexpr uint32_t kTimerVibration = 500;

// Which timers run: a timer is stopped only when it was started.
struct WindowTimers {
    std::set<uint32_t> running;
};

void start_timer(App& app, uint32_t id, uint32_t period_ms);
void stop_timer(App& app, uint32_t id);

}  // namespace kelvaro
