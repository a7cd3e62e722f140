#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "contacts/number_match.h"

namespace kelvaro {

// Entries bucketed by the trailing digits a NumberMatcher compares (its compared_key): numbers
// that match, or that the caller-ID lookup could pick, share a bucket, so a lookup over many
// numbers compares only within one. A bucket gives its entries in the order they were added.
// The entries sit in one array, chained per hash slot, so that filling an index for every
// contact's numbers costs no allocation per number.
template <typename Entry>
class NumberIndex {
public:
    explicit NumberIndex(const NumberMatcher& matcher) : matcher_(matcher) {}

    // Room for this many entries without growing.
    void reserve(size_t entries) {
        entries_.reserve(entries);
        size_t slots = 64;
        while (slots < 2 * entries) slots *= 2;
        if (slots > first_.size()) rehash(slots);
    }

    void add(std::string_view number, const Entry& entry) {
        if (2 * (entries_.size() + 1) > first_.size())
            rehash(first_.empty() ? 64 : 2 * first_.size());
        entries_.push_back({matcher_.compared_key(number), kNone, entry});
        link(static_cast<uint32_t>(entries_.size() - 1));
    }

    // Calls visit with each entry of the number's bucket, in order, until it returns true.
    template <typename Visit>
    void visit(std::string_view number, Visit&& visit) const {
        if (first_.empty()) return;
        const uint64_t key = matcher_.compared_key(number);
        for (uint32_t i = first_[slot(key)]; i != kNone; i = entries_[i].next)
            if (entries_[i].key == key && visit(entries_[i].entry)) return;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Item {
        uint64_t key;
        uint32_t next;
        Entry entry;
    };

    size_t slot(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (first_.size() - 1);
    }
    void link(uint32_t i) {
        const size_t s = slot(entries_[i].key);
        if (first_[s] == kNone)
            first_[s] = i;
        else
            entries_[last_[s]].next = i;
        last_[s] = i;
    }
    void rehash(size_t slots) {
        first_.assign(slots, kNone);
        last_.assign(slots, kNone);
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            entries_[i].next = kNone;
            link(i);
        }
    }

    const NumberMatcher& matcher_;
    std::vector<Item> entries_;
    std::vector<uint32_t> first_, last_;  // per slot: its chain's first and last entry
};

}  // namespace kelvaro
