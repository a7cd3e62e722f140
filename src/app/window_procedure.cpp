#include "app/window_procedure.h"

#include "app/app.h"
#include "app/redraw.h"
#include "app/window_timers.h"
#include "platform/display.h"
#include "platform/shell.h"

namespace kelvaro {

namespace {

constexpr uint32_t kCommandOk = 1;

void activate(App& app) {
    platform::Services& phone = app.platform;
    app.main.full_screen_owner = 1;
    phone.display->open_input();
    phone.window->show_window(platform::kShow);
    phone.shell->full_screen(app.main.hide_flags);
    app.main.window_active = 1;
}

void deactivate(App& app) {
    stop_timer(app, kTimerFlick);
    stop_timer(app, kTimerScrollTo);
    app.main.window_active = 0;
    if (app.main.full_screen_owner) {
        app.platform.shell->full_screen(app.main.show_flags);
        app.platform.display->close_input();
    }
}

}  // namespace

int32_t window_procedure(App& app, uint32_t message, platform::WParam w, platform::LParam l) {
    platform::WindowSystem& window = *app.platform.window;
    switch (message) {
        case platform::kMsgDestroy:
            window.post_quit(0);
            return 0;
        case platform::kMsgActivate:
            if ((w & 0xFFFF) != platform::kInactive) {
                activate(app);
            } else {
                deactivate(app);
            }
            break;
        case platform::kMsgPaint:
            redraw(app);
            return 0;
        case platform::kMsgCommand:
            if ((w & 0xFFFF) != kCommandOk) break;
            window.send_message(platform::kMsgActivate, platform::kInactive, 0);
            window.send_message(platform::kMsgClose, 0, 0);
            return 0;
        default:
            break;
    }
    return window.default_procedure(message, w, l);
}

}  // namespace kelvaro
