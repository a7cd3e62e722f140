/*
 * Dispatches the main window's messages. Activation takes the full screen and opens input, and
 * deactivation gives them back; touches, keys, timer ticks, show-history and store-changed
 * messages go to their handlers. Touch and timer handlers build a screen context for each message
 * and redraw once afterwards. After each activation and timer tick, a waiting contact reload gets
 * its chance to run. Messages that break out of the switch also reach the system's default
 * procedure.
 */
#include "app/window_procedure.h"

#include "app/app.h"
#include "app/hardware_keys.h"
#include "app/redraw.h"
#include "app/screen_context.h"
#include "app/store_changes.h"
#include "platform/display.h"
#include "platform/shell.h"
#include "screens/list_navigation.h"

namespace kelvaro {

namespace {

// Compared with the low 16 bits of a command message's WParam.
constexpr uint32_t kCommandOk = 1;

void activate(App& app) {
    platform::Services& phone = app.platform;
    // Marks that this window took the screen, so deactivate restores the bars and closes input
    // only then.
    app.main.full_screen_owner = 1;
    phone.display->open_input();
    phone.window->show_window(platform::kShow);
    phone.shell->full_screen(app.main.hide_flags);
    app.main.window_active = 1;
}

void deactivate(App& app) {
    // The flick and scroll-to animations stop so that neither ticks while the window is inactive.
    app.timers.stop(kTimerFlick);
    app.timers.stop(kTimerScrollTo);
    app.main.window_active = 0;
    if (app.main.full_screen_owner) {
        app.platform.shell->full_screen(app.main.show_flags);
        app.platform.display->close_input();
    }
    // While a known caller rings, the caller-ID screen stays in front of the phone's own.
    if (app.call.identified == 1) {
        app.platform.window->set_foreground();
        app.platform.window->bring_to_top();
    }
}

TouchPoint point_of(platform::LParam l) {
    return {platform::point_x(l), platform::point_y(l)};
}

// Touches and timer ticks change state; the screen is drawn once afterwards.
void touch(App& app, uint32_t message, platform::WParam w, platform::LParam l) {
    ScreenContext context = screen_context(app);
    if (message == platform::kMsgLeftButtonDown) touch_down(context, point_of(l));
    // A move reports whether the left button is still held, read from the kLeftButtonHeld bit of
    // WParam.
    if (message == platform::kMsgMouseMove)
        touch_move(context, point_of(l), (w & platform::kLeftButtonHeld) != 0);
    if (message == platform::kMsgLeftButtonUp) touch_up(context, point_of(l));
    redraw(app);
}

// A second start with "/history": the running program shows the call history.
void show_history(App& app) {
    ScreenContext context = screen_context(app);
    select_group_kind(context, kGroupHistory, false);
    redraw(app);
}

void timer(App& app, uint32_t id) {
    ScreenContext context = screen_context(app);
    // Redraws only when screen_timer reports a change.
    if (screen_timer(context, id)) redraw(app);
    // A slide that ended lets a waiting reload run.
    run_waiting_store_change(app);
}

}  // namespace

int32_t window_procedure(App& app, uint32_t message, platform::WParam w, platform::LParam l) {
    platform::WindowSystem& window = *app.platform.window;
    switch (message) {
        case platform::kMsgDestroy:
            window.post_quit(0);
            return 0;
        case platform::kMsgActivate:
            // The low word holds the activation state; any value other than kInactive counts as
            // activation. Both branches break, so the default procedure also sees the message.
            if ((w & 0xFFFF) != platform::kInactive) {
                activate(app);
                run_waiting_store_change(app);
            } else {
                deactivate(app);
            }
            break;
        case platform::kMsgPaint:
        case platform::kMsgPhotosLoaded:
            redraw(app);
            return 0;
        case platform::kMsgLeftButtonDown:
        case platform::kMsgMouseMove:
        case platform::kMsgLeftButtonUp:
            touch(app, message, w, l);
            return 0;
        case platform::kMsgKeyDown:
            hardware_key_down(app, w);
            return 0;
        case platform::kMsgKeyUp:
            hardware_key_up(app, w);
            return 0;
        case platform::kMsgChar:
            typed_character(app, w);
            return 0;
        case platform::kMsgTimer:
            timer(app, w);
            return 0;
        case platform::kMsgShowHistory:
            show_history(app);
            return 0;
        case platform::kMsgStoreChanged:
            store_changed(app);
            return 0;
        case platform::kMsgCommand:
            // Only the OK command is handled here; any other command goes on to the default
            // procedure.
            if ((w & 0xFFFF) != kCommandOk) break;
            // The window is first told it is inactive, so deactivate gives back the screen and
            // stops the timers, and only then is asked to close.
            window.send_message(platform::kMsgActivate, platform::kInactive, 0);
            window.send_message(platform::kMsgClose, 0, 0);
            return 0;
        default:
            break;
    }
    return window.default_procedure(message, w, l);
}

}  // namespace kelvaro
