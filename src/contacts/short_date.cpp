#include "contacts/short_date.h"

#include <cstdio>
#include <string>

namespace kelvaro {

TextString format_short_date(int year, int month, int day, std::string_view pattern) {
    std::string out;
    char buffer[16];
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == '\'') {
            size_t close = pattern.find('\'', i + 1);
            if (close == std::string_view::npos) close = pattern.size();
            out += pattern.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (c == 'd' || c == 'M') {
            const int value = c == 'd' ? day : month;
            std::snprintf(buffer, sizeof buffer, run >= 2 ? "%02d" : "%d", value);
            out += buffer;
        } else if (c == 'y') {
            if (run >= 3)
                std::snprintf(buffer, sizeof buffer, "%04d", year);
            else
                std::snprintf(buffer, sizeof buffer, run == 2 ? "%02d" : "%d", year % 100);
            out += buffer;
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return TextString(std::string_view(out));
}

}  // namespace kelvaro
