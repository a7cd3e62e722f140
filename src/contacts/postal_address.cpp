/*
 * Turns a postal address into display lines and a single comma-joined line. The street comes
 * first, then the postal code and locality joined by one space, then region and country. Each part
 * is split at newlines, blanks are trimmed around each line, and empty lines are dropped.
 */
#include "contacts/postal_address.h"

#include <string_view>

namespace kelvaro {

namespace {

// Each line of the text, without the blanks around it, unless it is empty.
void add_lines(std::vector<std::string>& lines, std::string_view text) {
    // `<=` lets a last line without a newline be read. Empty text yields one empty line, which is
    // dropped.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // A trailing "\r" is also trimmed, so text with "\r\n" line ends gives clean lines.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> address_lines(const PostalAddress& a) {
    std::vector<std::string> lines;
    add_lines(lines, a.part(platform::kAddressStreet));
    std::string town(a.part(platform::kAddressPostalCode));
    // The space goes in only when both parts are present: "12345" with "Town" gives "12345 Town",
    // and either part alone stands without a blank.
    if (!town.empty() && !a.part(platform::kAddressLocality).empty()) town += ' ';
    town += a.part(platform::kAddressLocality);
    add_lines(lines, town);
    add_lines(lines, a.part(platform::kAddressRegion));
    add_lines(lines, a.part(platform::kAddressCountry));
    return lines;
}

std::string address_line(const PostalAddress& a) {
    std::string line;
    // The separator goes only between lines, so a single line has no comma and an empty address
    // gives "".
    for (const std::string& l : address_lines(a)) line += (line.empty() ? "" : ", ") + l;
    return line;
}

}  // namespace kelvaro
