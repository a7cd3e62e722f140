#include "app/state_dump.h"

#include "app/app.h"
#include "app/json_writer.h"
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

}  // namespace

std::string state_dump(const App& app) {
    JsonWriter json;
    json.begin_object();
    dump_screen(json, app);
    dump_window(json, app);
    dump_log_level(json, app);
    json.end_object();
    return json.text();
}

}  // namespace kelvaro
