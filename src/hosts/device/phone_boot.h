#pragma once

#include <string>
#include <vector>

namespace kelvaro::device {

// The command of a startup shortcut, the text "L#COMMAND" where L is the decimal length of the
// command: the first L bytes after "#" (all of them when there are fewer). False when the text
// does not start with a length and "#".
bool shortcut_command(const std::string& text, std::string& command);

// The phone's boot: every shortcut in the startup folder, in name order, has its command split
// into arguments as the outgoing actions split theirs, and its program started as a new process
// (beside our binary or on PATH, as every program the phone starts). One line per shortcut:
// "started FILE" or "cannot start FILE: REASON". A missing folder boots nothing.
std::vector<std::string> boot_phone(const std::string& startup_folder);

}  // namespace kelvaro::device
