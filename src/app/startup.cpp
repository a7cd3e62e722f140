#include "app/startup.h"

#include "app/app.h"
#include "app/window_procedure.h"
#include "platform/device.h"
#include "platform/instance.h"
#include "platform/window.h"

namespace kelvaro {

namespace {

// Extended window style unless close protection is off: a tool window, kept out of the phone's
// list of running programs, so the shell's close gesture does not reach it.
constexpr uint32_t kProtectedExtendedStyle = 0x20000080;

}  // namespace

void read_command_line(App& app, std::string_view command_line) {
    app.main.silent = command_line.find("/silent") != std::string_view::npos;
    app.main.history = command_line.find("/history") != std::string_view::npos;
}

std::optional<int> start_up(App& app, int show_command) {
    platform::Services& phone = app.platform;
    MainWindow& main = app.main;

    app.log.set_clock(phone.clock);
    app.log.set_path(main.program_folder + "kv_log.txt");

    if (phone.instance->find_running(main.program_folder, main.history)) return 0;
    phone.instance->become_running(main.program_folder);

    if (!phone.components->start()) {
        app.log.write(0, "CoInitializeEx error");
        return 1;
    }

    platform::WindowSpec spec;
    spec.class_name = kWindowClass;
    spec.title = kWindowTitle;
    spec.extended_style = kProtectedExtendedStyle;
    spec.visible = true;
    auto procedure = [&app](uint32_t message, platform::WParam w, platform::LParam l) {
        return window_procedure(app, message, w, l);
    };
    if (!phone.window->create_window(spec, procedure)) {
        app.log.write(0, "Can't create main window");
        return 0;
    }

    if (main.silent) show_command = platform::kShowHide;
    phone.window->show_window(show_command);
    phone.window->update_window();
    return std::nullopt;
}

}  // namespace kelvaro
