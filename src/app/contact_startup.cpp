#include "app/contact_startup.h"

#include "app/app.h"
#include "app/call_events.h"
#include "app/redraw.h"
#include "app/screen_context.h"
#include "contacts/contact_loading.h"
#include "contacts/photo_thread.h"
#include "platform/clock.h"
#include "platform/contact_store.h"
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

ListPhotoLoader list_photo_loader(const App& app) {
    ListPhotoLoader loader;
    loader.store = app.platform.contacts;
    loader.images = app.platform.images;
    loader.pixel_format = app.render.back.pixel_format;
    loader.bits_per_pixel = app.render.back.bits_per_pixel;
    loader.width = app.skin.list_photo_width;
    loader.height = app.skin.list_photo_height;
    loader.cut = app.settings.Dont_cut_photos == 0;
    loader.colour_fix = app.settings.Photo_color_fix;
    return loader;
}

PhotoJob photo_job(App& app) {
    PhotoJob job;
    job.loader = list_photo_loader(app);
    job.show_photos = app.settings.ContactList_show_photos != 0;
    job.log = &app.log;
    job.window = app.platform.window;
    return job;
}

FillEnv contact_fill_env(const App& app) {
    FillEnv env;
    env.settings = &app.settings;
    env.language = &app.language;
    env.templates.language = &app.language;
    env.templates.phone_mask = app.settings.Contact_phone_mask.view();
    env.templates.utc_offset_minutes = utc_offset_minutes(app.platform.clock);
    env.short_date_format = app.contacts.short_date_format;
    env.collation = app.contacts.list.collation();
    if (app.settings.ContactList_show_photos && fill_loads_photos(app.contacts)) {
        env.load_picture = [loader = list_photo_loader(app)](ContactRecord& record) {
            record.list_picture = load_list_picture(loader, record.store_id);
        };
    }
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
    // With Show_after_load_photos the photos are read while the records are filled.
    app.contacts.photos_loaded = app.settings.Show_after_load_photos != 0;
    if (app.platform.contacts && app.platform.registry) {
        // Changes others make from now on are told (app/store_changes).
        app.platform.contacts->notify_changes(app.platform.window);
        load_contacts(app.contacts, *app.platform.contacts, *app.platform.registry, app.log,
                      contact_fill_env(app), app.main.program_folder + "ringtones.dat",
                      app.platform.code_page, app.main.silent, [&app](int32_t) { redraw(app); });
    } else {
        // A host without a contact store: the phone's store failed to start.
        app.log.write(0, "Can't init poom");
        app.log.write(0, "Can't init poom2");
    }
    open_first_screen(app);
    // Last: the photos come after the first screen.
    if (!app.contacts.photos_loaded)
        start_photo_thread(app.contacts, app.platform.threads, photo_job(app));
    if (app.settings.CallerID) start_dialer_watcher(app);
}

}  // namespace kelvaro
