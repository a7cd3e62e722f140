#pragma once

#include <cstdint>
#include <string_view>

namespace kelvaro {

class ContactList;
class HistoryList;
struct ContactRecord;
struct HistoryNode;

// How many trailing digits two numbers must share unless the phone's "CallIDMatch" says
// otherwise; comparisons never look at more than kMaxMatchDigits.
inline constexpr int32_t kDefaultMatchLength = 7;
inline constexpr int32_t kMaxMatchDigits = 10;

// True when both numbers have at least `match_length` digits and their last `match_length`
// digits (at most 10) are equal; everything that is not a digit is skipped.
bool numbers_match(std::string_view a, std::string_view b, int32_t match_length);

// The first history row whose number matches, or none.
HistoryNode* find_history_row(const HistoryList& history, std::string_view number,
                              int32_t match_length);

struct NumberOwner {
    ContactRecord* record = nullptr;
    int32_t phone_index = -1;
};

// The caller-ID lookup: a stored number equal to `number` in all its digits (or in its last
// ten) wins at once; otherwise the contact whose number shares the longest common tail of at
// least `match_length` digits while one of the two numbers goes on (a country or trunk prefix).
// Numbers that end in "#" are service codes and never found.
NumberOwner find_contact_by_number(const ContactList& list, std::string_view number,
                                   int32_t match_length);

}  // namespace kelvaro
