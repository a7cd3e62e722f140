/*
 * Walks a contact list by each record's next link or a history list by each node's next link.
 * enter keeps the current node and contact together and copies node texts into the contact as it
 * is reached. next rewinds at the end so a new walk starts over. index is the current element's
 * position, 0 for the first.
 */
#include "contacts/contact_cursor.h"

namespace kelvaro {

ContactRecord* ContactCursor::enter(HistoryNode* node) {
    current_entry = node;
    current = node ? node->contact : nullptr;
    if (current) {
        // Only a contact without phones takes the node's number as its list text. Its phone text
        // always takes the label and is marked fresh.
        if (current->phones().empty()) current->list_text = node->number;
        current->phone_text = node->label;
        current->phone_text_stale = 0;
    }
    return current;
}

ContactRecord* ContactCursor::first() {
    index = 0;
    if (history) return enter(history->head());
    current_entry = nullptr;
    current = list ? list->first() : nullptr;
    return current;
}

ContactRecord* ContactCursor::next() {
    ContactRecord* found = nullptr;
    if (history)
        found = current_entry ? enter(current_entry->next) : nullptr;
    else
        found = current = current ? current->next : nullptr;
    if (!found) {
        first();
        return nullptr;
    }
    ++index;
    return found;
}

}  // namespace kelvaro
