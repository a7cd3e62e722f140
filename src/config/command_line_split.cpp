/*
 * Splits a command line in one pass, keeping whether an argument has begun and whether a quoted
 * stretch is open.
 */
#include "config/command_line_split.h"

namespace kelvaro {

std::vector<std::string> split_command_line(std::string_view text, const std::vector<bool>* own,
                                            bool* foreign_option) {
    std::vector<std::string> arguments;
    std::string current;
    bool open = false;  // an argument has begun (possibly empty, after "")
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A byte acts only when own is null or marks it; bytes past the end of own stay literal.
        const bool acts = !own || (i < own->size() && (*own)[i]);
        if (acts && c == '"') {
            quoted = !quoted;
            open = true;
        } else if (acts && !quoted && (c == ' ' || c == '\t')) {
            if (open) arguments.push_back(std::move(current));
            current.clear();
            open = false;
        } else {
            // Only an argument's first byte can flag a foreign option: a literal "-" in "ab-c"
            // does not.
            if (current.empty() && c == '-' && !acts && foreign_option) *foreign_option = true;
            current += c;
            open = true;
        }
    }
    // A line that ends inside an argument or an open quote still yields that argument.
    if (open) arguments.push_back(std::move(current));
    return arguments;
}

}  // namespace kelvaro
