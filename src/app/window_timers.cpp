/*
 * Starts and stops window timers while keeping the set of running ids, so stopping a timer that is
 * not running makes no system call.
 */
#include "app/window_timers.h"

#include "app/app.h"
#include "platform/window.h"

namespace kelvaro {

void start_timer(App& app, uint32_t id, uint32_t period_ms) {
    app.platform.window->set_timer(id, period_ms);
    app.timers.running.insert(id);
}

void stop_timer(App& app, uint32_t id) {
    if (app.timers.running.erase(id) == 0) return;
    app.platform.window->kill_timer(id);
}

}  // namespace kelvaro
