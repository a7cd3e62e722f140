/*
 * Hands the expanded text and its per-byte template flags to split_command_line, which fills both
 * result fields.
 */
#include "contacts/template_arguments.h"

#include "config/command_line_split.h"

namespace kelvaro {

ProgramArguments split_arguments(const ExpandedText& line) {
    ProgramArguments arguments;
    arguments.words = split_command_line(line.text, &line.written, &arguments.option_from_text);
    return arguments;
}

}  // namespace kelvaro
