#include "contacts/template_arguments.h"

#include "config/command_line_split.h"

namespace kelvaro {

std::vector<std::string> split_arguments(const ExpandedText& line) {
    return split_command_line(line.text, &line.written);
}

}  // namespace kelvaro
