/*
 * Emulates one window on the main thread. create_window stores the procedure, whose presence alone
 * makes the window exist, and the close path in default_procedure clears it. Posts from any thread
 * go into a locked queue and wake the host through on_posted. drain pops entries one at a time
 * outside the lock and dispatches messages, paints, cover changes and tasks until a quit arrives.
 * Visibility, covering and modal depth all feed update_activation, which sends the activate
 * message only when their combined result flips.
 */
#include "hosts/device/emulated_window.h"

#include <utility>

namespace kelvaro::platform {

int EmulatedWindow::create_window(const WindowParams& params, WindowProcedure procedure) {
    // A second creation, or one without a procedure, fails with 0 and leaves any existing window
    // as it is.
    if (exists() || !procedure) return 0;
    procedure_ = std::move(procedure);
    if (params.visible) show_window(kShow);
    return 1;
}

void EmulatedWindow::move_window(int x, int y, int width, int height) {
    geometry_ = {x, y, width, height};
}

void EmulatedWindow::show_window(int command) {
    if (!exists()) return;
    // Any command other than kShowHide shows the window.
    bool visible = command != kShowHide;
    if (visible == visible_) return;
    visible_ = visible;
    on_visibility_changed(visible);
    update_activation();
    // A hidden window has nothing to paint; one that appears is painted once.
    if (!visible) invalid_ = false;
    // invalid_ marks a paint already queued, so showing, hiding and showing again before the queue
    // is drained queues only one paint.
    if (visible && !invalid_) {
        invalid_ = true;
        enqueue({kMsgPaint, 0, 0, Queued::Paint, nullptr});
    }
}

void EmulatedWindow::update_window() {
    if (!window_visible() || !invalid_) return;
    invalid_ = false;
    send_message(kMsgPaint, 0, 0);
}

void EmulatedWindow::set_foreground() {
    covered_ = false;
    if (!visible_) {
        show_window(kShow);
    } else {
        update_activation();
    }
}

void EmulatedWindow::come_back() {
    if (exists() && !visible_) set_foreground();
}

void EmulatedWindow::set_covered(bool covered) {
    covered_ = covered;
    update_activation();
}

void EmulatedWindow::enqueue(const Queued& queued) {
    {
        std::lock_guard hold(queue_lock_);
        queue_.push_back(queued);
    }
    on_posted();
}

void EmulatedWindow::post_covered(bool covered) {
    enqueue({0, covered ? 1u : 0u, 0, Queued::Cover, nullptr});
}

void EmulatedWindow::post_task(std::function<void()> task) {
    enqueue({0, 0, 0, Queued::Task, std::move(task)});
}

void EmulatedWindow::post_message(uint32_t message, WParam w, LParam l) {
    enqueue({message, w, l, Queued::Message, nullptr});
}

int32_t EmulatedWindow::send_message(uint32_t message, WParam w, LParam l) {
    if (!exists()) return 0;
    // The procedure may destroy the window while it runs; keep it alive for this call.
    WindowProcedure procedure = procedure_;
    return procedure(message, w, l);
}

void EmulatedWindow::post_quit(int code) {
    enqueue({0, static_cast<WParam>(code), 0, Queued::Quit, nullptr});
}

int32_t EmulatedWindow::default_procedure(uint32_t message, WParam, LParam) {
    // Only the close message does anything here; the window is deactivated first, so the procedure
    // sees the inactive message before the destroy message.
    if (message != kMsgClose || !exists()) return 0;
    if (active_) {
        active_ = false;
        send_message(kMsgActivate, kInactive, 0);
    }
    send_message(kMsgDestroy, 0, 0);
    // Clearing the procedure makes exists() false, so later sends return 0 and later activation
    // stays off.
    procedure_ = nullptr;
    visible_ = false;
    on_visibility_changed(false);
    on_destroyed();
    return 0;
}

std::optional<int> EmulatedWindow::drain() {
    for (;;) {
        Queued next;
        {
            std::lock_guard hold(queue_lock_);
            // The lock is released before dispatching, so handlers may post again; those entries
            // are handled within this same drain.
            if (queue_.empty()) break;
            next = queue_.front();
            queue_.pop_front();
        }
        // Entries queued behind the quit stay in the queue for a later drain.
        if (next.kind == Queued::Quit) return static_cast<int>(next.w);
        if (next.kind == Queued::Paint) {
            update_window();
            continue;
        }
        if (next.kind == Queued::Cover) {
            set_covered(next.w != 0);
            continue;
        }
        if (next.kind == Queued::Task) {
            next.task();
            continue;
        }
        send_message(next.message, next.w, next.l);
    }
    return std::nullopt;
}

void EmulatedWindow::begin_modal() {
    ++modal_depth_;
    update_activation();
}

void EmulatedWindow::end_modal() {
    // An unbalanced end_modal keeps the depth at zero instead of going negative.
    if (modal_depth_ > 0) --modal_depth_;
    update_activation();
}

void EmulatedWindow::update_activation() {
    bool active = exists() && visible_ && !covered_ && modal_depth_ == 0;
    if (active == active_) return;
    active_ = active;
    send_message(kMsgActivate, active ? kActive : kInactive, 0);
}

}  // namespace kelvaro::platform
