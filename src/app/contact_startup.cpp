#include "app/contact_startup.h"

#include "app/app.h"
#include "app/redraw.h"
#include "app/screen_context.h"
#include "contacts/contact_loading.h"
#include "platform/clock.h"
#include "screens/list_navigation.h"

namespace kelvaro {

namespace {

// Minutes the local time is ahead of UTC now, for the call times of history templates.
int32_t utc_offset_minutes(const platform::Clock* clock) {
    if (!clock) return 0;
    const platform::SystemTime u = clock->utc_now(), l = clock->local_now();
    auto minutes = [](const platform::SystemTime& t) {
        return (t.day * 24 + t.hour) * 60 + t.minute;
    };
    int32_t diff = minutes(l) - minutes(u);
    // Across a month end the day numbers jump; offsets stay within a day.
    if (diff > 24 * 60) diff -= 24 * 60 * ((diff + 12 * 60) / (24 * 60));
    if (diff < -24 * 60) diff += 24 * 60 * ((-diff + 12 * 60) / (24 * 60));
    return diff;
}

}  // namespace

FillEnv contact_fill_env(const App& app) {
    FillEnv env;
    env.settings = &app.settings;
    env.language = &app.language;
    env.templates.language = &app.language;
    env.templates.phone_mask = app.settings.Contact_phone_mask.view();
    env.templates.utc_offset_minutes = utc_offset_minutes(app.platform.clock);
    env.short_date_format = app.contacts.short_date_format;
    return env;
}

namespace {

// The first real screen replaces the splash: the history when the program was started for it,
// else the start window.
void open_first_screen(App& app) {
    ScreenContext context = screen_context(app);
    if (app.main.history)
        select_group_kind(context, kGroupHistory, false);
    else
        open_start_window(context);
    redraw(app);
}

}  // namespace

void load_contact_list(App& app) {
    if (!app.platform.contacts || !app.platform.registry) {
        // A host without a contact store: the phone's store failed to start.
        app.log.write(0, "Can't init poom");
        app.log.write(0, "Can't init poom2");
    } else {
        load_contacts(app.contacts, *app.platform.contacts, *app.platform.registry, app.log,
                      contact_fill_env(app), app.main.program_folder + "ringtones.dat",
                      app.main.silent, [&app](int32_t) { redraw(app); });
    }
    open_first_screen(app);
}

}  // namespace kelvaro
