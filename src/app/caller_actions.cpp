#include <algorithm>
#include <string>

#include "app/actions.h"
#include "app/app.h"
#include "app/redraw.h"
#include "platform/display.h"
#include "platform/phone.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "screens/caller_id_screen.h"
#include "telephony/phone_windows.h"

namespace kelvaro {

namespace {

using platform::kMsgKeyDown;
using platform::kMsgKeyUp;

// Recall.delay is in seconds; a longer wait than an hour is taken as an hour.
constexpr int32_t kMaxRecallDelaySeconds = 60 * 60;

void press_system_key(platform::Phone& phone, uint32_t key) {
    phone.system_key(key, false);
    phone.system_key(key, true);
}

// The missed call just returned no longer counts as missed.
void lower_missed_count(platform::Registry* registry) {
    uint32_t count = 0;
    if (!registry ||
        !registry->read_dword(platform::RegistryRoot::CurrentUser, platform::kPhoneStateKey,
                              platform::kMissedCallCountValue, count))
        return;
    if (count > 0)
        registry->write_dword(platform::RegistryRoot::CurrentUser, platform::kPhoneStateKey,
                              platform::kMissedCallCountValue, count - 1);
}

// The phone's End key for the ringing call; the caller-ID screen no longer holds the front.
void press_end_key(App& app) {
    app.call.identified = 0;
    app.platform.display->close_input();
    press_system_key(*app.platform.phone, platform::kKeyEnd);
}

}  // namespace

void AppActions::answer_call() {
    App& app = app_;
    app.log.write(2, "Before answer: call conn = %i", app.call.connected);
    if (app.call.connected || !app.platform.phone) return;
    platform::Phone& phone = *app.platform.phone;
    const platform::WindowHandle dialer = answer_dialer_window(phone, app.phone_windows);
    if (dialer) {
        phone.send_window_message(dialer, kMsgKeyDown, platform::kKeyTalk, 0);
        phone.send_window_message(dialer, kMsgKeyUp, platform::kKeyTalk, 0);
    } else {
        app.platform.display->close_input();
        hide_program(app);
        press_system_key(phone, platform::kKeyTalk);
    }
    app.log.write(2, "Answer call = hwnd: %i (%s)", static_cast<int>(dialer),
                  window_title_text(phone, dialer).c_str());
}

void AppActions::reject_call() {
    App& app = app_;
    if (!app.call.pending || !app.platform.phone) return;
    press_end_key(app);
    hide_program(app);
}

void AppActions::pass_key(uint32_t key) {
    App& app = app_;
    if (!app.platform.phone) return;
    app.platform.display->close_input();
    press_system_key(*app.platform.phone, key);
    app.platform.display->open_input();
}

void AppActions::recall() {
    App& app = app_;
    // A withheld or unknown caller has no number to call.
    if (app.call.number.empty()) return;
    const TextString number = app.call.number;
    const int32_t seconds = std::clamp(app.settings.Recall_delay, 0, kMaxRecallDelaySeconds);
    app.log.write(2, "Recall in %i s", static_cast<int>(seconds));
    // While the recall waits, the caller-ID screen stays and says it calls back; the program
    // hides once the call is placed.
    app.call.recalling = 1;
    redraw(app);
    const bool rejected = app.call.pending && app.platform.phone;
    if (rejected) press_end_key(app);
    app.platform.window->stand_still(static_cast<uint32_t>(seconds) * 1000u);
    dial(number);
    app.call.recalling = 0;
    lower_missed_count(app.platform.registry);
    if (rejected) hide_program(app);
}

std::string AppActions::window_note() {
    App& app = app_;
    platform::Phone* phone = app.platform.phone;
    auto note = [&](platform::WindowHandle window) {
        return std::to_string(window) + " (" + window_title_text(*phone, window) + ")";
    };
    if (!phone) return "Act = 0 (), Fg = 0 ()";
    return "Act = " + note(phone->active_window()) + ", Fg = " + note(phone->foreground_window());
}

}  // namespace kelvaro
