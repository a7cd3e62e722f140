#include "contacts/number_match.h"

#include <algorithm>

#include "contacts/contact_list.h"
#include "contacts/history_node.h"
#include "contacts/number_index.h"
#include "platform/number_plan.h"

namespace kelvaro {

namespace {

// Country calling codes have one to three digits.
constexpr size_t kLongestCountryCode = 3;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// What may stand between the digits of a number written for people.
bool is_separator(char c) {
    return c == ' ' || c == '(' || c == ')' || c == '-' || c == '.' || c == '/';
}

// Moves a backward position to the next digit; -1 when none is left.
long previous_digit(std::string_view s, long pos) {
    while (pos >= 0 && !is_digit(s[pos])) --pos;
    return pos;
}

std::string_view view_of(const TextString& t) {
    return std::string_view(t.c_str(), t.length());
}

bool tails_match(std::string_view a, std::string_view b, int32_t length) {
    const int32_t n = std::min(length, kMaxMatchDigits);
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

// The country code a number is written with, as far as comparing needs it: the first digits
// after its leading "+" or "00", read as a code by the plan only when two numbers' digits differ.
class WrittenCountry {
public:
    explicit WrittenCountry(std::string_view number) {
        size_t i = 0;
        while (i < number.size() && is_separator(number[i])) ++i;
        int zeros = 2;  // "00" stands for "+"
        if (i < number.size() && number[i] == '+') {
            zeros = 0;
            ++i;
        }
        for (; i < number.size() && size_ < kLongestCountryCode; ++i) {
            const char c = number[i];
            if (is_separator(c)) continue;
            if (!is_digit(c) || (zeros > 0 && c != '0')) break;
            if (zeros > 0)
                --zeros;
            else
                digits_[size_++] = c;
        }
        if (zeros > 0) size_ = 0;
    }

    // False only when both numbers carry a code, the plan knows both and they differ.
    bool agrees(WrittenCountry& other, const platform::NumberPlan& plan) {
        if (size_ == 0 || other.size_ == 0 || view() == other.view()) return true;
        const int32_t mine = code(plan);
        const int32_t theirs = other.code(plan);
        return mine == 0 || theirs == 0 || mine == theirs;
    }

private:
    std::string_view view() const { return std::string_view(digits_, size_); }
    int32_t code(const platform::NumberPlan& plan) {
        if (code_ < 0) code_ = plan.country_code(view());
        return code_;
    }

    char digits_[kLongestCountryCode] = {};
    size_t size_ = 0;
    int32_t code_ = -1;  // not read yet
};

}  // namespace

bool NumberMatcher::matches(std::string_view a, std::string_view b) const {
    if (!tails_match(a, b, length_)) return false;
    if (!plan_) return true;
    WrittenCountry country_a(a), country_b(b);
    return country_a.agrees(country_b, *plan_);
}

uint64_t NumberMatcher::compared_key(std::string_view number) const {
    const size_t wanted = static_cast<size_t>(std::clamp(length_, 0, kMaxMatchDigits));
    uint64_t key = 0, scale = 1;
    size_t digits = 0;
    for (auto c = number.rbegin(); c != number.rend() && digits < wanted; ++c) {
        if (!is_digit(*c)) continue;
        key += static_cast<uint64_t>(*c - '0') * scale;
        scale *= 10;
        ++digits;
    }
    // The leading 1 keeps leading zeros apart ("0123" is not "123").
    return digits == wanted ? key + scale : 0;
}

std::string NumberMatcher::compared_digits(std::string_view number) const {
    const uint64_t key = compared_key(number);
    return key == 0 ? std::string() : std::to_string(key).substr(1);
}

HistoryNode* NumberMatcher::find_history_row(const HistoryList& history,
                                             std::string_view number) const {
    for (HistoryNode* node = history.head(); node; node = node->next)
        if (matches(view_of(node->number), number)) return node;
    return nullptr;
}

HistoryNode* NumberMatcher::find_history_row(const NumberIndex<HistoryNode*>& rows,
                                             std::string_view number) const {
    HistoryNode* found = nullptr;
    rows.visit(number, [&](HistoryNode* node) {
        if (matches(view_of(node->number), number)) found = node;
        return found != nullptr;
    });
    return found;
}

// One caller-ID lookup: the caller's number and country, the best candidate so far and the
// common tail a later stored number needs to replace it.
class NumberMatcher::OwnerSearch {
public:
    OwnerSearch(const NumberMatcher& matcher, std::string_view number)
        : plan_(matcher.plan_), number_(number), caller_(number), needed_(matcher.length_) {}

    // Compares one stored number; true when it settles the lookup.
    bool consider(const NumberOwner& owner, std::string_view stored) {
        if (!stored.empty() && stored.back() == '#') return false;
        long ia = static_cast<long>(number_.size()) - 1;
        long ib = static_cast<long>(stored.size()) - 1;
        int agreed = -1;  // the country not looked at yet
        auto agrees = [&] {
            if (agreed < 0) agreed = same_country(stored) ? 1 : 0;
            return agreed == 1;
        };
        for (int32_t k = 0;;) {
            ia = previous_digit(number_, ia);
            ib = previous_digit(stored, ib);
            if (ia < 0 && ib < 0) return agrees() && settle(owner);
            if (ia < 0 || ib < 0 || number_[ia] != stored[ib]) return false;
            ++k;
            if (k == kMaxMatchDigits) return agrees() && settle(owner);
            --ia;
            --ib;
            // A common tail of the required length: unless both numbers end here (an exact
            // match), a prefix differs. Later candidates need as long a tail to replace it.
            if (k >= needed_) {
                if (!agrees()) return false;
                candidate_ = owner;
                needed_ = k;
            }
        }
    }
    NumberOwner result() const { return candidate_; }

private:
    // Whether a stored number is written for the caller's country; read once its tail agrees.
    bool same_country(std::string_view stored) {
        if (!plan_) return true;
        WrittenCountry country(stored);
        return caller_.agrees(country, *plan_);
    }
    bool settle(const NumberOwner& owner) {
        candidate_ = owner;
        return true;
    }

    const platform::NumberPlan* plan_;
    std::string_view number_;
    WrittenCountry caller_;
    int32_t needed_;
    NumberOwner candidate_;
};

NumberOwner NumberMatcher::find_contact(const ContactList& list, std::string_view number) const {
    if (std::none_of(number.begin(), number.end(), is_digit)) return {};
    OwnerSearch search(*this, number);
    for (ContactRecord* r = list.first(); r; r = r->next) {
        int32_t j = -1;
        for (const PhoneEntry phone : r->phones())
            if (search.consider({r, ++j}, phone.number)) return search.result();
    }
    return search.result();
}

NumberOwner NumberMatcher::find_contact(const NumberIndex<StoredNumber>& numbers,
                                        std::string_view number) const {
    if (std::none_of(number.begin(), number.end(), is_digit)) return {};
    OwnerSearch search(*this, number);
    numbers.visit(number, [&search](const StoredNumber& stored) {
        return search.consider(stored.owner, stored.number);
    });
    return search.result();
}

}  // namespace kelvaro
