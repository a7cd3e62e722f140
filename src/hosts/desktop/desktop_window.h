#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

#include "hosts/device/emulated_window.h"

namespace kelvaro::platform {

// The program's window on the desktop: a QTimer per timer id, posted messages run from the Qt
// event loop, which is the message loop. What the window looks like is the phone widget's job;
// it is told through the change listener.
class DesktopWindow : public QObject, public EmulatedWindow {
public:
    void set_timer(uint32_t id, uint32_t period_ms) override;
    void kill_timer(uint32_t id) override;
    int run_message_loop() override;
    void stand_still(uint32_t ms) override;
    void set_foreground() override;

    // Runs the posted messages; ends the Qt event loop when the quit message comes up.
    void pump();
    // Something the phone widget shows changed: visibility, the window, the foreground.
    void set_change_listener(std::function<void()> listener) { listener_ = std::move(listener); }

protected:
    void on_visibility_changed(bool visible) override;
    void on_posted() override;
    void on_destroyed() override;

private:
    void changed();

    std::map<uint32_t, std::unique_ptr<QTimer>> timers_;
    std::function<void()> listener_;
    std::atomic<bool> pump_scheduled_{false};
    std::optional<int> quit_code_;
};

}  // namespace kelvaro::platform
