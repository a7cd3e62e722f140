/*
 * Builds the ScreenContext the screens receive for one message, binding references into App and
 * copying in the platform services. The call history is rebuilt on demand through a callback that
 * gathers a fresh HistoryEnv from App each time it runs.
 */
#include "app/screen_context.h"

#include "app/app.h"
#include "app/contact_startup.h"
#include "platform/clock.h"
#include "telephony/call_history.h"

namespace kelvaro {

namespace {

HistoryEnv history_env(App& app) {
    HistoryEnv env;
    env.phone = app.platform.phone;
    env.registry = app.platform.registry;
    env.settings = &app.settings;
    env.language = &app.language;
    env.contacts = &app.contacts;
    env.templates = contact_fill_env(app).templates;
    env.utc_offset_minutes = env.templates.utc_offset_minutes;
    // Without a clock the date fields keep HistoryEnv's default values.
    if (app.platform.clock) {
        const platform::SystemTime today = app.platform.clock->local_now();
        env.year = today.year;
        env.month = today.month;
        env.day = today.day;
    }
    return env;
}

}  // namespace

ScreenContext screen_context(App& app) {
    ScreenContext context(app.settings, app.language, app.skin, app.render, app.area, app.contacts,
                          app.groups, app.screens, app.timers, app.log);
    context.templates = contact_fill_env(app).templates;
    // In history mode the templates also see the history list.
    if (app.groups.history_mode) context.templates.history = &app.groups.history;
    context.clock = app.platform.clock;
    context.led = app.platform.led;
    context.actions = &app.actions;
    context.call = &app.call;
    // The callback holds App by reference, so it must not be called after App is gone.
    context.build_history = [&app](GroupState& groups) { build_history(groups, history_env(app)); };
    return context;
}

}  // namespace kelvaro
