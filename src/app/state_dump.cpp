/*
 * Produces one JSON object describing the running App for inspection. state_dump opens the object
 * and has each dump helper add its keys in a fixed order. The helpers come from this file and from
 * the screen, contact and call dump files. It then returns the finished text. Everything is read
 * from App; the settings are written through a freshly built table over a copy.
 */
#include "app/state_dump.h"

#include "app/app.h"
#include "app/call_dump.h"
#include "app/contact_dump.h"
#include "app/json_writer.h"
#include "app/screen_dump.h"
#include "config/param_table.h"
#include "platform/window.h"
#include "render/bitmap_font.h"
#include "skin/skin_select.h"

namespace kelvaro {

namespace {

void dump_screen(JsonWriter& json, const App& app) {
    json.key("screen").value(static_cast<int>(app.screens.state));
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

// The skin folder (relative to the program folder) and the names of what it loaded.
void dump_skin(JsonWriter& json, const App& app) {
    std::string folder =
        skin_folder(app.main.program_folder, app.settings.Current_skin, app.area.W, app.area.H);
    // A folder inside the program folder is written relative to it, e.g. program folder "/p/" and
    // "/p/skins/x" give "skins/x"; any other folder is written whole.
    if (folder.rfind(app.main.program_folder, 0) == 0) {
        folder.erase(0, app.main.program_folder.size());
    }
    json.key("skin").begin_object();
    json.key("folder").value(folder);
    json.key("fonts").begin_array();
    for (const auto& font : app.skin.fonts) json.value(std::string(font->name.view()));
    json.end_array();
    json.key("pictures").begin_array();
    for (const SkinPictureSlot& slot : app.skin.pictures) {
        // Only picture slots holding a loaded picture are listed.
        if (slot.picture) json.value(std::string(slot.name.view()));
    }
    json.end_array();
    json.end_object();
}

void dump_timers(JsonWriter& json, const App& app) {
    json.key("timers").begin_array();
    // Timer ids are listed in the order ids() returns them.
    for (uint32_t id : app.timers.ids()) json.value(id);
    json.end_array();
}

// Every setting by its key, as the settings writer writes it.
void dump_settings(JsonWriter& json, const App& app) {
    // Binding the table to a copy leaves the App's own settings untouched while the values are
    // read out.
    Settings settings = app.settings;  // the table binds writable fields
    ParamTable table;
    build_settings_table(table, settings, app.area);
    json.key("settings").begin_object();
    for (const ParamEntry& entry : table.entries()) {
        std::string value = table.value_text(entry);
        json.key(entry.name.view()).value(std::string(value));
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
    dump_skin(json, app);
    dump_timers(json, app);
    dump_group(json, app);
    dump_scroll(json, app);
    dump_touch(json, app);
    dump_search(json, app);
    dump_selector(json, app);
    dump_slide(json, app);
    dump_info(json, app);
    dump_rows(json, app);
    dump_history(json, app);
    dump_current_contact(json, app);
    dump_contacts(json, app);
    dump_photos_loaded(json, app);
    dump_call(json, app);
    json.end_object();
    // The text is copied out; the writer ends with this frame.
    return json.text();
}

}  // namespace kelvaro
