#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

struct App;

// The program's entry point: start-up, the message loop, shut-down. The host gives the program
// folder (ending in '/') and the command line words that belong to the program. Returns the
// process exit code.
int run_program(App& app, std::string program_folder, std::string_view command_line,
                int show_command);

// The part of run_program before the message loop, for hosts that run the loop themselves.
// Returns the exit code when the program ended during start-up.
std::optional<int> begin_program(App& app, std::string program_folder,
                                 std::string_view command_line, int show_command);

}  // namespace kelvaro
