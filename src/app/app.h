#pragma once

#include <cstdint>
#include <memory>

#include "app/actions.h"
#include "app/main_window.h"
#include "config/drawing_area.h"
#include "config/language.h"
#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"
#include "platform/collation.h"
#include "platform/services.h"
#include "platform/threads.h"
#include "render/render_state.h"
#include "screens/screen.h"
#include "screens/window_timers.h"
#include "skin/skin_data.h"
#include "telephony/call_state.h"
#include "telephony/phone_windows.h"

namespace kelvaro {

class SheetHost;

// The whole program: every subsystem's state, and the phone services it runs on. Owned by the
// host's main (or a test); two can live in one process.
struct App {
    explicit App(const platform::Services& services) : platform(services) {
        timers.attach(services.window);
        groups.cursor.walk_list(&contacts.list);
        screens.active_scroll = &groups.list;
        contacts.matcher.set_plan(services.number_plan);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    platform::Services platform;
    Log log;
    MainWindow main;
    Settings settings;
    Language language;
    DrawingArea area;
    RenderState render;
    SkinData skin;
    WindowTimers timers;
    // The order of names in the program's language; none when the host has none.
    std::unique_ptr<platform::Collation> collation;
    ContactModel contacts;
    GroupState groups;
    Screens screens;
    CallState call;
    PhoneWindows phone_windows;
    AppActions actions{*this};
    // Shows the settings sheet; set by the host (none: the sheet closes as cancelled).
    SheetHost* settings_sheet = nullptr;
    // Last, so that it ends before anything it looks at goes.
    std::unique_ptr<platform::Thread> dialer_watcher;
};

}  // namespace kelvaro
