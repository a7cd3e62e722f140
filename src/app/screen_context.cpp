#include "app/screen_context.h"

#include "app/app.h"
#include "app/contact_startup.h"

namespace kelvaro {

ScreenContext screen_context(App& app) {
    TemplateEnv templates = contact_fill_env(app).templates;
    if (app.groups.history_mode) templates.history = &app.groups.history;
    return ScreenContext{app.settings, app.language,       app.skin,         app.render,  app.area,
                         app.contacts, app.groups,         app.screens,      app.timers,  app.log,
                         templates,    app.platform.clock, app.platform.led, &app.actions};
}

}  // namespace kelvaro
