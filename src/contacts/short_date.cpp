/*
 * Lays out a date by cutting the pattern into runs of one repeated character. Runs of d, M and y
 * become number fields, and quoted text and other runs become literal text. Neighbouring literals
 * merge into one Piece. When the year is kNoYear, the year field and one separator beside it are
 * emptied before the pieces are joined.
 */
#include "contacts/short_date.h"

#include <cstdio>
#include <string>
#include <vector>

#include "contacts/no_year.h"

namespace kelvaro {

namespace {

// A piece of the laid-out date: a day, month or year field, or the text between them.
struct Piece {
    std::string text;
    bool field = false;
    bool year = false;
};

}  // namespace

TextString format_short_date(int year, int month, int day, std::string_view pattern) {
    std::vector<Piece> pieces;
    // Literal text joins the previous piece unless that piece is a field, so a separator built
    // from several runs, like ". ", stays one piece that the year removal can clear.
    auto literal = [&](std::string_view text) {
        if (pieces.empty() || pieces.back().field) pieces.push_back({});
        pieces.back().text += text;
    };
    char buffer[16];
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == '\'') {
            // An unclosed quote takes the rest of the pattern as literal text.
            size_t close = pattern.find('\'', i + 1);
            if (close == std::string_view::npos) close = pattern.size();
            literal(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == 'd' || c == 'M') {
            const int value = c == 'd' ? day : month;
            // Two or more letters pad to two digits: day 5 gives "05" with "dd" and "5" with "d".
            std::snprintf(buffer, sizeof buffer, run >= 2 ? "%02d" : "%d", value);
            pieces.push_back({buffer, true, false});
        } else if (c == 'y') {
            // Three or more y letters print the full year; one or two keep only the last two
            // digits, so 2005 gives "5" or "05".
            if (run >= 3)
                std::snprintf(buffer, sizeof buffer, "%04d", year);
            else
                std::snprintf(buffer, sizeof buffer, run == 2 ? "%02d" : "%d", year % 100);
            pieces.push_back({buffer, true, true});
        } else {
            literal(std::string(run, c));
        }
        i += run;
    }
    if (year == kNoYear) {
        // The year goes with the separator that joins it to the field before it
        // ("dd.MM.yyyy"), else with the one after it ("yyyy-MM-dd").
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (!pieces[p].year) continue;
            pieces[p].text.clear();
            if (p >= 2 && !pieces[p - 1].field && pieces[p - 2].field)
                pieces[p - 1].text.clear();
            else if (p + 1 < pieces.size() && !pieces[p + 1].field)
                pieces[p + 1].text.clear();
        }
    }
    std::string out;
    for (const Piece& p : pieces) out += p.text;
    return TextString(std::string_view(out));
}

}  // namespace kelvaro
