#pragma once

#include <optional>
#include <string_view>

namespace kelvaro {

struct App;

// Sets the silent and history flags from the program's command line (plain, case-sensitive
// substring search, as the phone's shell passes the words).
void read_command_line(App& app, std::string_view command_line);

// Start-up, in its fixed order. Returns nothing when the program is running (the message loop
// comes next), or the exit code the process ends with: 0 when start-up failed or another instance
// runs, 1 on the fatal failures.
std::optional<int> start_up(App& app, int show_command);

}  // namespace kelvaro
