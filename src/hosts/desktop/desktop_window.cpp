/*
 * Runs the emulated window on Qt. Each timer id gets one QTimer, made once and reused, whose
 * timeout sends a timer message and pumps at once. Posted messages are drained by pump on the
 * window's own thread. A quit code from drain stops all timers and ends the Qt event loop. After
 * pumps, foreground changes, visibility changes and destruction, the change listener tells the
 * phone widget to redraw.
 */
#include "hosts/desktop/desktop_window.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace kelvaro::platform {

void DesktopWindow::set_timer(uint32_t id, uint32_t period_ms) {
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] {
            send_message(kMsgTimer, id, 0);
            pump();
        });
    }
    // Periods above INT_MAX are capped so the cast to QTimer's int never turns negative. Calling
    // again for a known id restarts its timer with the new period.
    timer->start(static_cast<int>(std::min<uint32_t>(period_ms, 0x7FFFFFFF)));
}

void DesktopWindow::kill_timer(uint32_t id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
}

int DesktopWindow::run_message_loop() {
    if (quit_code_) return *quit_code_;
    pump();
    if (quit_code_) return *quit_code_;
    return QCoreApplication::exec();
}

void DesktopWindow::stand_still(uint32_t ms) {
    // As on the phone: the window answers nothing until the time is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void DesktopWindow::set_foreground() {
    EmulatedWindow::set_foreground();
    changed();
}

void DesktopWindow::pump() {
    pump_scheduled_ = false;
    if (quit_code_) return;
    quit_code_ = drain();
    if (quit_code_) {
        for (auto& [id, timer] : timers_) timer->stop();
        QCoreApplication::exit(*quit_code_);
    }
    changed();
}

void DesktopWindow::on_visibility_changed(bool) {
    changed();
}

void DesktopWindow::on_posted() {
    // Background threads post too: the pump is queued to the window's own thread.
    if (pump_scheduled_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this, [this] { pump(); }, Qt::QueuedConnection);
}

void DesktopWindow::on_destroyed() {
    for (auto& [id, timer] : timers_) timer->stop();
    changed();
}

void DesktopWindow::changed() {
    if (listener_) listener_();
}

}  // namespace kelvaro::platform
