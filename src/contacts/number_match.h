#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro {

class ContactList;
class HistoryList;
struct ContactRecord;
struct HistoryNode;
template <typename Entry>
class NumberIndex;

namespace platform {
class NumberPlan;
}

// How many trailing digits two numbers must share unless the phone's "CallIDMatch" says
// otherwise; comparisons never look at more than kMaxMatchDigits.
inline constexpr int32_t kDefaultMatchLength = 7;
inline constexpr int32_t kMaxMatchDigits = 10;

struct NumberOwner {
    ContactRecord* record = nullptr;
    int32_t phone_index = -1;
};

// A number stored for a contact, as an index of the caller-ID lookup keeps it: a view into the
// record's details, good while they do not change.
struct StoredNumber {
    NumberOwner owner;
    std::string_view number;
};

// The one comparison of phone numbers: the caller-ID lookup, the call history's folding and
// contact lookup, and the device tool's duplicates and merges all ask it.
//
// Two numbers match when their last `length()` digits (at most 10) are equal, everything that is
// not a digit skipped, so "+7 916 123-45-67" and "8 916 1234567" match. When both are written
// with a country code ("+CC…" or "00CC…") and the numbering plan knows both codes, the codes must
// be equal too: "+375 29 1234567" is not "+852 9123 4567". The codes are read only for numbers
// whose trailing digits already agree; without a plan the trailing digits decide alone.
class NumberMatcher {
public:
    NumberMatcher() = default;
    explicit NumberMatcher(int32_t length, const platform::NumberPlan* plan = nullptr)
        : length_(length), plan_(plan) {}

    int32_t length() const { return length_; }
    void set_length(int32_t length) { length_ = length; }
    void set_plan(const platform::NumberPlan* plan) { plan_ = plan; }

    // True when the two numbers stand for the same line (above).
    bool matches(std::string_view a, std::string_view b) const;

    // The trailing digits `matches` compares, or "" for a number with fewer: two numbers that
    // match have the same ones, so an index may bucket numbers by them and let `matches` decide.
    std::string compared_digits(std::string_view number) const;
    // The same digits as one key, 0 for a number with fewer (or 1 when none are compared).
    uint64_t compared_key(std::string_view number) const;

    // The first history row whose number matches, or none; through the rows, or an index of
    // them by their numbers in the same order.
    HistoryNode* find_history_row(const HistoryList& history, std::string_view number) const;
    HistoryNode* find_history_row(const NumberIndex<HistoryNode*>& rows,
                                  std::string_view number) const;

    // The caller-ID lookup: a stored number equal to `number` in all its digits (or in its last
    // ten) wins at once; otherwise the contact whose number shares the longest common tail of at
    // least `length()` digits while one of the two numbers goes on (a country or trunk prefix).
    // A stored number written with another country code than `number` is passed over. Numbers
    // that end in "#" are service codes and never found.
    NumberOwner find_contact(const ContactList& list, std::string_view number) const;
    // The same lookup over an index of every contact's numbers, added in list order.
    NumberOwner find_contact(const NumberIndex<StoredNumber>& numbers,
                             std::string_view number) const;

private:
    class OwnerSearch;

    // The country code a number is written with; 0 when none, or one the plan does not know.
    int32_t country_code(std::string_view number) const;

    int32_t length_ = kDefaultMatchLength;
    const platform::NumberPlan* plan_ = nullptr;
};

}  // namespace kelvaro
