#include "contacts/number_match.h"

#include <algorithm>

#include "contacts/contact_list.h"
#include "contacts/history_node.h"

namespace kelvaro {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Moves a backward position to the next digit; -1 when none is left.
long previous_digit(std::string_view s, long pos) {
    while (pos >= 0 && !is_digit(s[pos])) --pos;
    return pos;
}

std::string_view view_of(const TextString& t) {
    return std::string_view(t.c_str(), t.length());
}

}  // namespace

bool numbers_match(std::string_view a, std::string_view b, int32_t match_length) {
    const int32_t n = std::min(match_length, kMaxMatchDigits);
    long ia = static_cast<long>(a.size()) - 1;
    long ib = static_cast<long>(b.size()) - 1;
    for (int32_t i = 0; i < n; ++i) {
        ia = previous_digit(a, ia);
        ib = previous_digit(b, ib);
        if (ia < 0 || ib < 0 || a[ia] != b[ib]) return false;
        --ia;
        --ib;
    }
    return true;
}

HistoryNode* find_history_row(const HistoryList& history, std::string_view number,
                              int32_t match_length) {
    for (HistoryNode* node = history.head(); node; node = node->next)
        if (numbers_match(view_of(node->number), number, match_length)) return node;
    return nullptr;
}

NumberOwner find_contact_by_number(const ContactList& list, std::string_view number,
                                   int32_t match_length) {
    NumberOwner candidate;
    if (std::none_of(number.begin(), number.end(), is_digit)) return candidate;
    int32_t needed = match_length;
    for (ContactRecord* r = list.first(); r; r = r->next) {
        int32_t j = -1;
        for (const PhoneEntry phone : r->phones()) {
            ++j;
            const std::string_view stored = phone.number;
            if (!stored.empty() && stored.back() == '#') continue;
            long ia = static_cast<long>(number.size()) - 1;
            long ib = static_cast<long>(stored.size()) - 1;
            for (int32_t k = 0;;) {
                ia = previous_digit(number, ia);
                ib = previous_digit(stored, ib);
                if (ia < 0 && ib < 0) return {r, j};
                if (ia < 0 || ib < 0 || number[ia] != stored[ib]) break;
                ++k;
                if (k == kMaxMatchDigits) return {r, j};
                --ia;
                --ib;
                // A common tail of the required length: unless both numbers end here (an exact
                // match), a prefix differs. Later candidates need as long a tail to replace it.
                if (k >= needed) {
                    candidate = {r, j};
                    needed = k;
                }
            }
        }
    }
    return candidate;
}

}  // namespace kelvaro
