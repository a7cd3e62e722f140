/*
 * Runs window timers on the fake clock. set_timer stores each timer's period, next due time and a
 * sequence number. advance fires due timers one by one, moving the clock to each, and drains
 * queued messages before each firing, so a quit stops time at once.
 */
#include "hosts/sim/sim_window.h"

namespace kelvaro::platform {

void SimWindow::set_timer(uint32_t id, uint32_t period_ms) {
    // A zero period would fire forever within one moment; the phone treats it as the shortest.
    uint32_t period = period_ms == 0 ? 1 : period_ms;
    timers_[id] = {period, clock_.elapsed() + period, next_order_++};
}

void SimWindow::kill_timer(uint32_t id) {
    timers_.erase(id);
}

int SimWindow::run_message_loop() {
    return drain().value_or(0);
}

std::optional<int> SimWindow::advance(uint64_t ms) {
    uint64_t target = clock_.elapsed() + ms;
    for (;;) {
        if (std::optional<int> quit = drain()) return quit;
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            // Skips timers due past the target and picks the earliest due; ties go to the smaller
            // order, which each firing renews, so a timer that just fired goes after its equal
            // peers.
            if (it->second.due > target) continue;
            if (next == timers_.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order)) {
                next = it;
            }
        }
        if (next == timers_.end()) break;
        if (next->second.due > clock_.elapsed())
            clock_.advance(next->second.due - clock_.elapsed());
        uint32_t id = next->first;
        next->second.due += next->second.period;
        next->second.order = next_order_++;
        if (exists()) send_message(kMsgTimer, id, 0);
    }
    // Time left after the last firing still passes.
    clock_.advance(target - clock_.elapsed());
    return std::nullopt;
}

std::vector<uint32_t> SimWindow::running_timers() const {
    std::vector<uint32_t> ids;
    for (const auto& [id, timer] : timers_) ids.push_back(id);
    return ids;
}

}  // namespace kelvaro::platform
