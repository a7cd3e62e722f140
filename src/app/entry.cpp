/*
 * Runs the program in two halves. begin_program stores the program folder, reads the command-line
 * flags and runs start-up while the log is echoed to stderr. run_program adds the window's message
 * loop and shut-down, unless start-up already returned an exit code.
 */
#include "app/entry.h"

#include <cstdio>

#include "app/app.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "platform/window.h"

namespace kelvaro {

std::optional<int> begin_program(App& app, std::string program_folder,
                                 std::string_view command_line, int show_command) {
    app.main.program_folder = std::move(program_folder);
    read_command_line(app, command_line);
    app.log.set_echo(stderr);
    std::optional<int> code = start_up(app, show_command);
    // Echoing stops once start-up returns, whether it produced an exit code or not.
    app.log.set_echo(nullptr);
    return code;
}

int run_program(App& app, std::string program_folder, std::string_view command_line,
                int show_command) {
    if (std::optional<int> code =
            begin_program(app, std::move(program_folder), command_line, show_command)) {
        return *code;
    }
    int code = app.platform.window->run_message_loop();
    shut_down(app);
    return code;
}

}  // namespace kelvaro
