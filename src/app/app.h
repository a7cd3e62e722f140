#pragma once

#include <cstdint>

#include "app/main_window.h"
#include "app/window_timers.h"
#include "config/drawing_area.h"
#include "config/language.h"
#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "platform/services.h"
#include "render/render_state.h"
#include "skin/skin_data.h"

namespace kelvaro {

// Screen states: which screen the window shows. Every input is routed by it.
inline constexpr uint8_t kScreenStartUp = 100;

// The whole program: every subsystem's state, and the phone services it runs on. Owned by the
// host's main (or a test); two can live in one process.
struct App {
    explicit App(const platform::Services& services) : platform(services) {}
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
    ContactModel contacts;
    uint8_t screen_state = kScreenStartUp;
};

}  // namespace kelvaro
