#include "contacts/template_arguments.h"

namespace kelvaro {

std::vector<std::string> split_arguments(const ExpandedText& line) {
    std::vector<std::string> arguments;
    std::string current;
    bool open = false;  // an argument has begun (possibly empty, after "")
    bool quoted = false;
    for (size_t i = 0; i < line.text.size(); ++i) {
        const char c = line.text[i];
        const bool own = i < line.written.size() && line.written[i];
        if (own && c == '"') {
            quoted = !quoted;
            open = true;
        } else if (own && !quoted && (c == ' ' || c == '\t')) {
            if (open) arguments.push_back(std::move(current));
            current.clear();
            open = false;
        } else {
            current += c;
            open = true;
        }
    }
    if (open) arguments.push_back(std::move(current));
    return arguments;
}

}  // namespace kelvaro
