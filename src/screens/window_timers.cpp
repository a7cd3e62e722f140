/*
 * Wraps the window's timers and records which ones run. stop kills only a recorded timer, and
 * without a window only the record changes.
 */
#include "screens/window_timers.h"

#include "platform/window.h"

namespace kelvaro {

void WindowTimers::start(uint32_t id, int32_t period_ms) {
    if (window_) window_->set_timer(id, period_ms < 1 ? 1u : static_cast<uint32_t>(period_ms));
    running_.insert(id);
}

void WindowTimers::stop(uint32_t id) {
    if (running_.erase(id) == 0) return;
    if (window_) window_->kill_timer(id);
}

}  // namespace kelvaro
