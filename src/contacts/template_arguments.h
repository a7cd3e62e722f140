#pragma once

#include <string>
#include <vector>

#include "contacts/text_template.h"

namespace kelvaro {

// Splits an expanded command-line template into the arguments of the program it starts. Only
// the template's own characters act: its spaces and tabs end an argument, its double quotes
// start and end a quoted stretch (where spaces belong to the argument; a pair with nothing
// between gives an empty argument; an unclosed one runs to the end). Every byte a placeholder
// inserted stays literal inside the argument it falls in, so a name, number or address can
// never add, split or quote arguments. Texts stay in the device code page.
std::vector<std::string> split_arguments(const ExpandedText& line);

}  // namespace kelvaro
