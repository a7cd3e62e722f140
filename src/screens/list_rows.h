#pragma once

#include <cstdint>
#include <functional>

namespace kelvaro {

struct ContactRecord;
struct HistoryNode;
struct ScreenContext;

// A part of the list that lies in view, in list coordinates (add the scroll offset for the
// screen). Rows carry their record and, in history mode, their entry.
struct ListPiece {
    enum Kind { kGroupHead, kLetterHead, kRow } kind = kRow;
    ContactRecord* record = nullptr;
    HistoryNode* entry = nullptr;
    int32_t top = 0, bottom = 0;
};

// The group head's place on the screen: at the top of the list's area (under the top bar) when
// the settings pin it there and while a search filters the list, so the search stays in sight;
// else in the list, scrolling with the rows. Only lists with a group kind above 0 have a head.
bool group_head_pinned(const ScreenContext& context);
// The head's top row on the screen.
int64_t group_head_top(const ScreenContext& context);

// Visits the group head (when it scrolls with the list), the letter heads and the rows that
// reach into the screen, top to bottom. The walk stops at the first one below the screen.
void walk_list_in_view(ScreenContext& context, const std::function<void(const ListPiece&)>& visit);

// Makes a row the current one: its record, and in history mode its entry with the entry's
// number as the contact's current phone.
void make_row_current(ScreenContext& context, ContactRecord* record, HistoryNode* entry);

// The rows that reach into the screen become the first and last drawn rows.
void note_drawn_row(ScreenContext& context, const ListPiece& row);

}  // namespace kelvaro
