#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "config/text_string.h"
#include "contacts/contact_cursor.h"
#include "contacts/history_node.h"
#include "contacts/search.h"
#include "contacts/text_template.h"

namespace kelvaro {

struct ContactModel;
struct Language;
struct Settings;

// Which contacts the list shows.
enum GroupKind : int8_t {
    kGroupDefault = -1,  // the history while history mode is on, else all contacts
    kGroupAll = 0,
    kGroupCompany = 1,
    kGroupCategory = 2,
    kGroupFavourites = 3,
    kGroupHistory = 4,
    kGroupSearchName = 10,
    kGroupSearchPhone = 11,
    kGroupSearchText = 12,
};

// What a group-list row does when chosen.
enum GroupItemCode : uint8_t {
    kItemNamed = 0,
    kItemAllContacts = 1,
    kItemNoGroup = 2,
    kItemSwitchGrouping = 3,
    kItemFavourites = 4,
};

// One cell of the letter grid, one row of the group list, or one menu item. The rectangle is in
// selector coordinates: the selector's scroll offset is added to top and bottom when drawn.
struct SelectorItem {
    int32_t list_position = 0;  // letter cells: where the list scrolls to show the letter
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    uint8_t code = 0;
    TextString text;
};

// A selector list and the item under the pointer (-1 for none).
struct SelectorList {
    std::vector<SelectorItem> items;
    int32_t selected = -1;

    const SelectorItem* selected_item() const {
        return selected >= 0 && selected < static_cast<int32_t>(items.size()) ? &items[selected]
                                                                              : nullptr;
    }
    void clear() {
        items.clear();
        selected = -1;
    }
};

// A vertical scroller: the offset is 0 at the top and negative when scrolled down.
struct ScrollArea {
    int32_t offset = 0;
    int32_t content = 0;
};

// The sizes the list layout works with, from the skin, the settings and the drawing area.
struct ListMetrics {
    int32_t screen_width = 0;
    int32_t screen_height = 0;
    int32_t top_space = 0;
    int32_t bottom_space = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t contact_height = 0;
    int32_t pixels_after = 0;
    int32_t group_head_height = 0;
    int32_t abc_head_height = 0;
    int32_t cell_width = 1;  // letter grid cell, at least 1
    int32_t cell_height = 1;
    int32_t abc_scrollbar_width = 0;
    uint8_t abc_scrollbar_on_left = 0;
    int32_t group_item_height = 1;  // at least 1
    int32_t group_scrollbar_width = 0;
    uint8_t group_scrollbar_on_left = 0;
    bool one_touch_group_select = false;
};

// A search's kind, text and joint-search setting, and how many records the list had.
struct SearchLayout {
    int8_t kind = kGroupAll;  // none when not a search kind
    TextString text;
    uint8_t joint_search = 0;
    int32_t records = 0;
};

// The group the list shows, its layout, and the two lists the selectors show.
struct GroupState {
    int8_t kind = kGroupAll;
    TextString name;
    TextString header;
    uint8_t history_mode = 0;
    HistoryList history;
    HistoryNode* current_entry = nullptr;  // the history row under the selection
    SearchState search;
    // Walks the contact list, or the history while history mode is on.
    ContactCursor cursor;

    ScrollArea list;  // the contact list's scroll offset and content height
    int32_t head_count = 0;
    // What the last layout tested every record with, when it was a search outside history mode:
    // a key that only lengthens the text then tests just the records that search showed.
    SearchLayout last_search;

    int32_t letter_columns = 1;
    uint8_t letter_scrollbar = 0;
    ScrollArea letters;          // the letter grid's scroll offset and height
    int32_t letter_target = -1;  // list position of the highlighted letter cell
    SelectorList letter_list;

    SelectorList group_list;
    ScrollArea groups;
    uint8_t group_scrollbar = 0;
};

// The search's visibility test for the search kinds (it may switch a record's current phone to
// the number it matched); none shows nothing.
using SearchTest = std::function<bool(ContactRecord&)>;

// Fills the history list from the phone's call log when the history group is entered.
using HistoryBuilder = std::function<void(GroupState&)>;

// Everything the group operations read and change.
struct GroupContext {
    ContactModel& model;
    GroupState& groups;
    ListMetrics metrics;
    Settings& settings;  // switching the grouping flips Categories_by_default
    const Language& language;
    TemplateEnv templates;  // for the phone texts given back after a number search
    SearchTest search;
    HistoryBuilder build_history;
    // True while the list screen is in front: a current contact the layout hides is dropped.
    bool list_in_front = true;
};

// Recomputes visibility, heads, row rectangles, the current contact (centred when kept) and the
// scroll limits of the list and the letter grid. Returns the content height.
int32_t lay_out(GroupContext& context, bool keep_selection);

// Switches the list to a group: gives back the phones a number search changed, leaves or enters
// history mode, resets the scroll offset and lays out. The caller sets the group name and header
// for the company, category and search kinds, and shows the list screen afterwards.
void choose_group_kind(GroupContext& context, int8_t kind, bool keep_selection);

// The letter grid's cells, one per head of the last layout, in alphabetical order.
void build_letter_list(GroupContext& context);

// The companies or categories of all contacts (or of the history's rows), behind the fixed rows.
void build_group_list(GroupContext& context);

// What choosing the selected group-list row did.
enum class GroupChoice { kNothing, kGroupChosen, kGroupingSwitched };
GroupChoice choose_group_item(GroupContext& context);

}  // namespace kelvaro
