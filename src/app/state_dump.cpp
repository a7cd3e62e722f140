#include "app/state_dump.h"

#include "app/app.h"
#include "app/contact_dump.h"
#include "app/json_writer.h"
#include "config/param_table.h"
#include "platform/codepage.h"
#include "platform/window.h"

namespace kelvaro {

namespace {

void dump_screen(JsonWriter& json, const App& app) {
    json.key("screen").value(app.screen_state);
}

void dump_window(JsonWriter& json, const App& app) {
    json.key("window").begin_object();
    json.key("visible").value(app.platform.window->window_visible());
    json.key("active").value(app.main.window_active != 0);
    json.end_object();
}

void dump_log_level(JsonWriter& json, const App& app) {
    json.key("log_level").value(static_cast<int>(app.log.threshold()));
}

void dump_timers(JsonWriter& json, const App& app) {
    json.key("timers").begin_array();
    for (uint32_t id : app.timers.running) json.value(id);
    json.end_array();
}

// Every setting by its key, as the settings writer writes it.
void dump_settings(JsonWriter& json, const App& app) {
    Settings settings = app.settings;  // the table binds writable fields
    ParamTable table;
    build_settings_table(table, settings, app.area);
    json.key("settings").begin_object();
    for (const ParamEntry& entry : table.entries()) {
        std::string value = table.value_text(entry);
        json.key(entry.name.view()).value(app.platform.code_page->to_utf8(value));
    }
    json.end_object();
    table.release();
}

}  // namespace

std::string state_dump(const App& app) {
    JsonWriter json;
    json.begin_object();
    dump_screen(json, app);
    dump_window(json, app);
    dump_log_level(json, app);
    dump_settings(json, app);
    dump_timers(json, app);
    dump_current_contact(json, app);
    dump_contacts(json, app);
    json.end_object();
    return json.text();
}

}  // namespace kelvaro
