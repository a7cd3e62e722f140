/*
 * Walks the list's heads and rows in drawing order, in list coordinates, and turns a touch point
 * into the current contact. walk_list_in_view rebuilds the layout from the skin's heights and the
 * Contact.pixels_after gaps. find_drawn_rows uses that walk to record the first and last rows in
 * view. select_row searches only between those two, reading the row rectangles stored on records
 * or history entries, and make_row_current sets the contact and, in history mode, the entry and
 * its phone.
 */
#include "screens/list_rows.h"
#include "config/wrapping.h"

#include "config/drawing_area.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "screens/screen.h"
#include "skin/skin_data.h"

namespace kelvaro {

// Kind 0 or below has no head; search kinds, kGroupSearchName and above, pin it whatever
// Selected_group_header_on_top says.
bool group_head_pinned(const ScreenContext& c) {
    return c.groups.kind > 0 &&
           (c.settings.Selected_group_header_on_top || c.groups.kind >= kGroupSearchName);
}

// A pinned head sits at ContactList_top_space; else it moves with the offset, so top space 20 and
// offset -50 give -30, above the screen.
int64_t group_head_top(const ScreenContext& c) {
    const int64_t top = c.settings.ContactList_top_space;
    return group_head_pinned(c) ? top : top + c.groups.list.offset;
}

void walk_list_in_view(ScreenContext& c, const std::function<void(const ListPiece&)>& visit) {
    const SkinData& skin = c.skin;
    GroupState& g = c.groups;
    const int64_t scroll = g.list.offset;
    const int64_t screen = c.area.h;
    const int64_t after = skin.Contact.pixels_after;
    int64_t y = c.settings.ContactList_top_space;
    // The head's height and gap are taken even when it is pinned and not visited, so rows always
    // start below it.
    if (g.kind > 0) {
        const int64_t bottom = y + skin.GroupHead.height - 1;
        // Pieces above the screen are not visited but still advance y.
        if (!group_head_pinned(c) && bottom + scroll >= 0)
            visit({ListPiece::kGroupHead, nullptr, nullptr, wrap32(y), wrap32(bottom)});
        y = bottom + after + 1;
    }
    for (ContactRecord* r = g.cursor.first(); r; r = g.cursor.next()) {
        if (!r->visible) continue;
        // y only grows, so the first visible record whose top lands at or below the screen's
        // height ends the walk.
        if (y + scroll >= screen) break;
        HistoryNode* entry = g.cursor.current_entry;
        // Letter heads appear only outside history mode. Each next top is bottom plus pixels_after
        // plus 1: top 10, height 30 and gap 2 give bottom 39 and next top 42.
        if (r->head && !g.history_mode) {
            const int64_t bottom = y + skin.AbcHead.height - 1;
            if (bottom + scroll >= 0)
                visit({ListPiece::kLetterHead, r, entry, wrap32(y), wrap32(bottom)});
            y = bottom + after + 1;
        }
        const int64_t bottom = y + skin.Contact.height - 1;
        if (bottom + scroll >= 0) visit({ListPiece::kRow, r, entry, wrap32(y), wrap32(bottom)});
        y = bottom + after + 1;
    }
}

void note_drawn_row(ScreenContext& c, const ListPiece& row) {
    ListScreen& list = c.list();
    // The first row noted after find_drawn_rows cleared the fields becomes first; every later row
    // overwrites last.
    if (!list.first_drawn) {
        list.first_drawn = row.record;
        list.first_drawn_entry = row.entry;
    }
    list.last_drawn = row.record;
    list.last_drawn_entry = row.entry;
}

void find_drawn_rows(ScreenContext& c) {
    ListScreen& list = c.list();
    // Cleared first, so a view with no rows leaves all four null and select_row finds nothing.
    list.first_drawn = list.last_drawn = nullptr;
    list.first_drawn_entry = list.last_drawn_entry = nullptr;
    walk_list_in_view(c, [&c](const ListPiece& piece) {
        if (piece.kind == ListPiece::kRow) note_drawn_row(c, piece);
    });
}

void make_row_current(ScreenContext& c, ContactRecord* record, HistoryNode* entry) {
    c.contacts.current = record;
    if (!c.groups.history_mode) return;
    c.groups.current_entry = entry;
    // A history row selects the number it was about; the contact's own choice is kept once.
    if (!record || !entry) return;
    // A saved_phone of -1 means nothing is saved, so only the first history selection saves the
    // contact's choice and later history rows cannot overwrite it.
    if (record->saved_phone == -1) record->saved_phone = record->current_phone;
    record->current_phone = entry->phone_index;
}

void select_row(ScreenContext& c, int32_t x, int32_t y) {
    GroupState& g = c.groups;
    ListScreen& list = c.list();
    // Cleared first, so a point on no row leaves no current contact.
    c.contacts.current = nullptr;
    const int64_t scroll = g.list.offset;
    auto hit = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        // Stored rows are in list coordinates, so only the vertical bounds get the scroll offset;
        // x is compared as it is.
        return left <= x && x <= right && top + scroll <= y && y <= bottom + scroll;
    };
    if (g.history_mode) {
        g.current_entry = nullptr;
        // Runs from the first drawn entry and stops after the last drawn one or at the end of the
        // chain; entries with no contact are skipped.
        for (HistoryNode* n = list.first_drawn_entry; n; n = n->next) {
            if (n->contact && hit(n->row_left, n->row_top, n->row_right, n->row_bottom)) {
                make_row_current(c, n->contact, n);
                break;
            }
            if (n == list.last_drawn_entry) break;
        }
        return;
    }
    // Same bounds for records; invisible records between the first and last drawn are skipped.
    for (ContactRecord* r = list.first_drawn; r; r = r->next) {
        if (r->visible && hit(r->row_left, r->row_top, r->row_right, r->row_bottom)) {
            make_row_current(c, r, nullptr);
            break;
        }
        if (r == list.last_drawn) break;
    }
}

}  // namespace kelvaro
