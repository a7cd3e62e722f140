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
struct ProgramArguments {
    std::vector<std::string> words;
    // A contact's text begins an argument with "-", which the program would take for one of its
    // options: such a line must not be started.
    bool option_from_text = false;
};
ProgramArguments split_arguments(const ExpandedText& line);

}  // namespace kelvaro
