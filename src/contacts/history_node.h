#pragma once

#include <cstdint>
#include <vector>

#include "config/text_string.h"

namespace kelvaro {

struct ContactRecord;

// One logged call: start and end as file times (100-ns units since 1601-01-01, UTC).
struct CallRecord {
    uint64_t start = 0;
    uint64_t end = 0;
};

enum CallKind : int8_t { kCallMissed = 0, kCallIncoming = 1, kCallOutgoing = 2 };

// One row of the call history: calls of one number folded together.
struct HistoryNode {
    int8_t call_kind = 0;
    std::vector<CallRecord> calls;  // in log order; the call count is its size
    TextString number;
    TextString label;
    int32_t row_left = 0, row_top = 0, row_right = 0, row_bottom = 0;
    ContactRecord* contact = nullptr;  // never owned; the placeholder for unknown numbers
    int32_t phone_index = 0;
    HistoryNode* next = nullptr;
    HistoryNode* previous = nullptr;

    int32_t call_count() const { return static_cast<int32_t>(calls.size()); }
};

// The history list, in the order the call log gives its entries. Owns its nodes.
class HistoryList {
public:
    HistoryList() = default;
    ~HistoryList() { clear(); }
    HistoryList(const HistoryList&) = delete;
    HistoryList& operator=(const HistoryList&) = delete;

    HistoryNode* head() const { return head_; }
    HistoryNode* tail() const { return tail_; }
    HistoryNode* append() {
        auto* node = new HistoryNode;
        node->previous = tail_;
        (tail_ ? tail_->next : head_) = node;
        tail_ = node;
        return node;
    }
    void clear() {
        while (head_) {
            HistoryNode* next = head_->next;
            delete head_;
            head_ = next;
        }
        tail_ = nullptr;
    }

private:
    HistoryNode* head_ = nullptr;
    HistoryNode* tail_ = nullptr;
};

}  // namespace kelvaro
