#include "app/call_events.h"

#include "app/actions.h"
#include "app/app.h"
#include "app/redraw.h"
#include "app/screen_context.h"
#include "platform/device.h"
#include "platform/phone.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "render/image_fit.h"
#include "screens/caller_id_screen.h"
#include "telephony/cellular_line.h"

namespace kelvaro {

namespace {

// Below the window's priority, like the photo thread.
constexpr int kWatcherPriority = 5;
constexpr uint32_t kWatcherPeriodMs = 1000;

LineContext line_context(App& app) {
    LineContext c;
    c.phone = app.platform.phone;
    c.settings = &app.settings;
    c.log = &app.log;
    c.contacts = &app.contacts.list;
    c.matcher = app.contacts.matcher;
    return c;
}

// A skin picture file fitted to the photo box; null when it cannot be read.
std::unique_ptr<Picture> fitted_picture(App& app, const TextString& path, int32_t w, int32_t h) {
    if (!app.platform.images || path.empty()) return nullptr;
    platform::Bitmap bitmap;
    if (!load_fitted_bitmap(*app.platform.images, path.str(), w, h, false, bitmap, &app.log))
        return nullptr;
    return picture_from_bitmap(app.render.back, &bitmap);
}

// The contact's own photo, the skin's no-photo picture for a contact without one, the
// no-contact picture for a number of no contact, and the unknown picture without a number.
std::unique_ptr<Picture> caller_photo(App& app, CallerPicture& source) {
    const SkinCallerPhoto& box = app.skin.CallerID_photo;
    const int32_t w = box.rect.width(), h = box.rect.height();
    const CallState& call = app.call;
    std::unique_ptr<Picture> photo;
    if (call.contact) {
        source = CallerPicture::kContact;
        photo = app.actions.contact_photo(*call.contact, w, h, false);
        if (!photo) {
            source = CallerPicture::kNoPhoto;
            photo = fitted_picture(app, box.no_photo, w, h);
        }
    } else {
        source = call.number.empty() ? CallerPicture::kUnknown : CallerPicture::kNoContact;
        photo = fitted_picture(app, call.number.empty() ? box.unknown : box.no_contact, w, h);
    }
    if (!photo) source = CallerPicture::kNone;
    return photo;
}

void vibrate_on_connect(App& app) {
    const Settings& s = app.settings;
    app.platform.led->set_led(s.Vibration_channel, true);
    app.timers.start(kTimerVibration, s.Vibration_on_connect_length);
}

}  // namespace

void open_line(App& app) {
    if (!app.platform.phone) return;
    open_cellular_line(app.call, *app.platform.phone, app.log,
                       [&app](uint32_t device, uint32_t event, uint32_t, uint32_t param1, uint32_t,
                              uint32_t) { on_line_event(app, device, event, param1); });
}

void on_line_event(App& app, uint32_t device, uint32_t event, uint32_t param1) {
    const LineResult result = line_event(app.call, line_context(app), device, event, param1);
    if (result.vibrate && app.platform.led) vibrate_on_connect(app);
    if (result.outcome == LineOutcome::kShowCallerId) {
        show_caller_id(app);
        app.log.write(2, "CallerID: after draw CID");
    } else if (result.outcome == LineOutcome::kDismiss) {
        dismiss_caller_id(app);
    }
}

void show_caller_id(App& app) {
    // A picture that cannot be had leaves the box to the background, never to an older caller.
    app.call.photo = caller_photo(app, app.call.picture);
    ScreenContext context = screen_context(app);
    enter_caller_id_screen(context);
    app.platform.window->set_foreground();
    app.platform.window->bring_to_top();
    redraw(app);
}

void dismiss_caller_id(App& app) {
    // A call the caller-ID screen never showed (one the user placed) leaves the list where the
    // user was; after the caller-ID screen the program returns to its start window.
    const bool shown = app.screens.state == ScreenState::CallerId;
    ScreenContext context = screen_context(app);
    leave_caller_id_screen(context);
    app.call.photo.reset();
    app.call.picture = CallerPicture::kNone;
    if (shown)
        hide_program(app);
    else
        hide_window(app);
}

void start_dialer_watcher(App& app) {
    if (!app.platform.phone || !app.platform.threads) return;
    platform::Phone* phone = app.platform.phone;
    PhoneWindows* windows = &app.phone_windows;
    Log* log = &app.log;
    app.dialer_watcher = app.platform.threads->start_polling(
        [phone, windows, log] { return watch_phone_windows(*phone, *windows, *log); },
        kWatcherPeriodMs, kWatcherPriority);
}

void release_telephony(App& app) {
    app.dialer_watcher.reset();
    platform::Phone* phone = app.platform.phone;
    if (!phone) return;
    restore_phone_windows(*phone, app.phone_windows);
    // What the phone does when the process ends: the line is closed and its events stop.
    if (app.call.line) phone->line_close(app.call.line);
    if (app.call.line_app) phone->line_shutdown(app.call.line_app);
    app.call.line = app.call.line_app = 0;
}

}  // namespace kelvaro
