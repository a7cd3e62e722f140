#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

// Splits a command line into the arguments of the program it starts. Only the line's own
// characters act: its spaces and tabs end an argument, its double quotes start and end a quoted
// stretch (where spaces belong to the argument; a pair with nothing between gives an empty
// argument; an unclosed one runs to the end). `own` marks, byte by byte, which characters are the
// line's own; null means all of them. Every other byte (and every byte past the end of `own`)
// stays literal inside the argument it falls in. `foreign_option`, when given, is set when an
// argument begins with a "-" that is not the line's own (where a program would read an option).
std::vector<std::string> split_command_line(std::string_view text, const std::vector<bool>* own,
                                            bool* foreign_option = nullptr);

}  // namespace kelvaro
