/*
 * Lays a phone number out by the first fitting pattern of a "|"-separated mask. The digits and
 * plus signs of the number are gathered first, then each pattern is tried against them in turn.
 * The number itself, cut to kMaskedMaxLength, is returned when no pattern fits.
 */
#include "contacts/phone_mask.h"

#include <string>

#include "contacts/text_cut.h"

namespace kelvaro {

namespace {
// At most this many digits and plus signs are kept, so only the first 40 take part in the fit.
constexpr size_t kMaxSymbols = 40;
bool is_symbol(char c) {
    return (c >= '0' && c <= '9') || c == '+';
}
}  // namespace

TextString apply_phone_mask(std::string_view number, std::string_view mask) {
    if (number.empty() || mask.empty()) return TextString();
    std::string symbols;
    for (char c : number)
        if (is_symbol(c) && symbols.size() < kMaxSymbols) symbols += c;

    size_t start = 0;
    while (start <= mask.size()) {
        size_t bar = mask.find('|', start);
        std::string_view pattern = mask.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        // An empty pattern, as between two bars in a row or after a trailing bar, ends the search,
        // and the number is returned unchanged.
        if (pattern.empty()) break;
        std::string out(pattern);
        size_t used = 0;
        bool fits = true;
        for (char& c : out) {
            if (c == '?') {
                if (used == symbols.size()) {
                    fits = false;
                    break;
                }
                c = symbols[used++];
            } else if (is_symbol(c)) {
                if (used == symbols.size() || symbols[used] != c) {
                    fits = false;
                    break;
                }
                ++used;
            }
        }
        if (fits && used == symbols.size()) return cut_text(out, kMaskedMaxLength);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return cut_text(number, kMaskedMaxLength);
}

}  // namespace kelvaro
