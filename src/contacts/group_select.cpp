/*
 * Switches the list between groups. choose_group_kind gives back the phones a number or joint
 * search switched, and leaves history mode when a contact group is chosen. It builds and enters
 * the history for the history kind, then lays the list out again. choose_group_item turns the
 * selected group-list row into a kind, name and header, or flips between grouping by category and
 * by company.
 */
#include "config/language.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"

namespace kelvaro {

namespace {

void give_back_phone(ContactRecord& r) {
    // A saved phone of −1 means no search switched this record's phone.
    if (r.saved_phone == -1) return;
    const bool changed = r.current_phone != r.saved_phone;
    r.current_phone = r.saved_phone;
    r.saved_phone = -1;
    // The phone text is made again when the row is shown.
    if (changed) r.phone_text_stale = 1;
}

void leave_history(GroupContext& c) {
    GroupState& g = c.groups;
    g.history_mode = 0;
    g.current_entry = nullptr;
    g.history.clear();
    g.cursor.walk_list(&c.model.list);
    // The history walk wrote its numbers and labels over the records' texts.
    for (ContactRecord* r = c.model.list.first(); r; r = r->next) {
        give_back_phone(*r);
        r->phone_text_stale = 1;
    }
}

}  // namespace

void choose_group_kind(GroupContext& c, int8_t kind, bool keep) {
    GroupState& g = c.groups;
    // Outside history mode, a phone or joint search may have switched current phones, and they are
    // restored before the new layout.
    if (!g.history_mode && (g.kind == kGroupSearchPhone || c.settings.Joint_search)) {
        for (ContactRecord* r = c.model.list.first(); r; r = r->next) give_back_phone(*r);
    }
    if (g.history_mode && kind >= kGroupAll && kind <= kGroupFavourites) {
        leave_history(c);
        // The selection is never kept across leaving history mode.
        keep = false;
    }
    if (kind == kGroupDefault || kind == kGroupAll)
        kind = g.history_mode ? kGroupHistory : kGroupAll;

    g.list.offset = 0;
    g.kind = kind;
    if (kind == kGroupAll) g.name = "";
    if (kind == kGroupFavourites) g.name = g.header = c.language.Group_favourites;
    if (kind == kGroupHistory) {
        g.name = g.header = c.language.Group_history;
        // The history is built only when history mode is entered, so choosing the history group
        // again does not rebuild it.
        if (!g.history_mode) {
            if (c.build_history) c.build_history(g);
            g.cursor.walk_history(&g.history);
            g.history_mode = 1;
        }
    }
    lay_out(c, keep);
}

GroupChoice choose_group_item(GroupContext& c) {
    GroupState& g = c.groups;
    const SelectorItem* item = g.group_list.selected_item();
    if (!item) return GroupChoice::kNothing;
    const bool by_category = c.settings.Categories_by_default != 0;
    // The named and no-group rows filter by category or by company, depending on the setting.
    const int8_t named_kind = by_category ? kGroupCategory : kGroupCompany;
    switch (item->code) {
        case kItemNamed:
            g.name = item->text;
            g.header = by_category ? c.language.Group_category : c.language.Group_company;
            g.header.append(": ");
            g.header.append(g.name);
            choose_group_kind(c, named_kind, false);
            break;
        case kItemAllContacts:
            choose_group_kind(c, kGroupAll, false);
            break;
        case kItemNoGroup:
            g.name = "";
            g.header = by_category ? c.language.Group_no_category : c.language.Group_no_company;
            choose_group_kind(c, named_kind, false);
            break;
        case kItemSwitchGrouping:
            // Flipping the grouping rebuilds the group list but leaves the shown group and layout
            // as they are.
            c.settings.Categories_by_default = by_category ? 0 : 1;
            build_group_list(c);
            return GroupChoice::kGroupingSwitched;
        case kItemFavourites:
            choose_group_kind(c, kGroupFavourites, false);
            break;
        default:
            return GroupChoice::kNothing;
    }
    return GroupChoice::kGroupChosen;
}

}  // namespace kelvaro
