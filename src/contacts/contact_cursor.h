#pragma once

#include <cstdint>

#include "contacts/contact_list.h"
#include "contacts/history_node.h"

namespace kelvaro {

// Walks either the contact list or the call history. On the history it hands out each node's
// contact, with the node's number as the list text of a contact without phones and the node's
// label as its phone text.
struct ContactCursor {
    ContactRecord* current = nullptr;
    const ContactList* list = nullptr;
    const HistoryList* history = nullptr;
    int32_t index = 0;
    HistoryNode* current_entry = nullptr;

    void walk_list(const ContactList* contacts) {
        list = contacts;
        history = nullptr;
        first();
    }
    void walk_history(const HistoryList* calls) {
        list = nullptr;
        history = calls;
        first();
    }
    ContactRecord* first();
    // The following element; at the end none, with the cursor rewound to the first.
    ContactRecord* next();

private:
    ContactRecord* enter(HistoryNode* node);
};

}  // namespace kelvaro
