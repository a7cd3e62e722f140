#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/window.h"

namespace kelvaro::platform {

// The window, its message queue and its activation as both hosts emulate them. The window is
// active while it exists, is shown, is not covered and no dialog holds the focus; each change of
// that sends the activate message. Timers and the loop itself are the host's: a Qt event loop on
// the desktop, the script in the simulator.
class EmulatedWindow : public WindowSystem {
public:
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };

    int create_window(const WindowParams& params, WindowProcedure procedure) override;
    void move_window(int x, int y, int width, int height) override;
    void show_window(int command) override;
    bool window_visible() const override { return exists() && visible_; }
    bool window_active() const override { return active_; }
    // Paints at once when the window needs it (it was shown since its last paint).
    void update_window() override;
    void set_foreground() override;
    void bring_to_top() override {}
    // The program the window's program handed over to (its call, the messaging program) is
    // done: the phone shows this window again when it hid itself meanwhile, as a phone returns
    // to the program that placed the call or opened the message.
    void come_back();
    void post_message(uint32_t message, WParam w, LParam l) override;
    int32_t send_message(uint32_t message, WParam w, LParam l) override;
    void post_quit(int code) override;
    int32_t default_procedure(uint32_t message, WParam w, LParam l) override;

    bool exists() const { return static_cast<bool>(procedure_); }
    Geometry geometry() const { return geometry_; }
    // Dispatches queued messages in order until the queue is empty or the quit message comes
    // up; returns the quit code then.
    std::optional<int> drain();
    // A dialog of the host takes the focus from the window until it closes (nestable).
    void begin_modal();
    void end_modal();
    // Another program's window is in front (the phone application, the home screen); bringing
    // this window to the foreground uncovers it.
    void set_covered(bool covered);
    // The same once the queue reaches it: another program's window that opens while this one
    // handles a message takes the front after that message, as on the phone.
    void post_covered(bool covered);
    bool covered() const { return covered_; }
    // Runs the task on the main thread once the queue reaches it, between messages: how the
    // phone's own services (the cellular line) deliver their events.
    void post_task(std::function<void()> task);

protected:
    // Hooks for the host: the window appeared or vanished, a message was queued (on_posted runs
    // on the posting thread), the window was destroyed.
    virtual void on_visibility_changed(bool /*visible*/) {}
    virtual void on_posted() {}
    virtual void on_destroyed() {}

private:
    struct Queued {
        uint32_t message;
        WParam w;
        LParam l;
        enum Kind { Message, Quit, Paint, Cover, Task } kind;
        std::function<void()> task;
    };
    void update_activation();

    void enqueue(const Queued& queued);

    WindowProcedure procedure_;
    Geometry geometry_;
    // Background threads post too; everything else is the main thread's.
    std::mutex queue_lock_;
    std::deque<Queued> queue_;
    bool visible_ = false;
    bool active_ = false;
    int modal_depth_ = 0;
    bool covered_ = false;
    // Shown since the last paint: a paint is due once the queue reaches it, or at update.
    bool invalid_ = false;
};

}  // namespace kelvaro::platform
