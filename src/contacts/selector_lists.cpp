/*
 * Builds the two selector lists of the group view. The letter list is a grid of cells, one for
 * each visible head record, each carrying the list position of its letter. The group list holds
 * fixed entries followed by the company or category names found in the records. Both walk g.cursor
 * from first() and lay out their items in pixels from ListMetrics, storing the total height in the
 * state's content field.
 */
#include <algorithm>
#include "config/wrapping.h"

#include "config/language.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"

namespace kelvaro {

namespace {

// Adds a group name in the list's order unless one equal to it in any letter case is there
// already.
void add_group_name(std::vector<SelectorItem>& items, const TextString& name,
                    const ContactList& list) {
    // items must already be in list.compare order; the binary search keeps that order, and a name
    // that compares equal keeps the first spelling met.
    auto at = std::lower_bound(
        items.begin(), items.end(), name,
        [&list](const SelectorItem& a, const TextString& b) { return list.compare(a.text, b) < 0; });
    if (at != items.end() && list.compare(at->text, name) == 0) return;
    SelectorItem item;
    item.code = kItemNamed;
    item.text = name;
    items.insert(at, std::move(item));
}

}  // namespace

void build_letter_list(GroupContext& c) {
    GroupState& g = c.groups;
    const ListMetrics& m = c.metrics;
    g.letter_list.clear();
    g.letter_target = -1;
    // When a group head is shown, the rows start below it.
    const int32_t group_head = g.kind > 0 ? m.group_head_height : 0;
    int64_t y = g.kind > 0 ? m.pixels_after + m.group_head_height : 0;
    // Counts and sizes below 1 are taken as 1, so the modulo, the division and the cell sizes stay
    // defined.
    const int32_t columns = g.letter_columns > 0 ? g.letter_columns : 1;
    const int32_t cell_w = m.cell_width > 0 ? m.cell_width : 1;
    const int32_t cell_h = m.cell_height > 0 ? m.cell_height : 1;
    // The head codes of the cells so far, in the letter list's order.
    std::vector<uint32_t> codes;
    int32_t i = 0;
    for (ContactRecord* r = g.cursor.first(); r; r = g.cursor.next()) {
        if (!r->visible) continue;
        if (r->head) y += m.abc_head_height + m.pixels_after;
        y += m.contact_height + m.pixels_after;
        if (!r->head) continue;
        SelectorItem cell;
        const int32_t column = i % columns, row = i / columns;
        // With the scrollbar on the left, the grid hugs the right edge: 3 columns of 40 on a
        // 240-wide screen start at 120, 160 and 200.
        const int64_t left =
            m.abc_scrollbar_on_left
                ? m.screen_width - static_cast<int64_t>(cell_w) * (columns - column)
                : static_cast<int64_t>(column) * cell_w;
        cell.left = wrap32(left);
        cell.right = wrap32(left + cell_w - 1);
        cell.top = wrap32(static_cast<int64_t>(row) * cell_h);
        cell.bottom = wrap32(static_cast<int64_t>(cell.top) + cell_h - 1);
        // Where the letter's head row (not its first contact) comes to the top of the list.
        cell.list_position = wrap32(y - 2 * static_cast<int64_t>(m.pixels_after) - group_head -
                                    m.contact_height - m.abc_head_height);
        cell.text = r->letter;
        // In the heads' order; the codes are distinct because heads are.
        const auto at = std::upper_bound(codes.begin(), codes.end(), r->head_code);
        g.letter_list.items.insert(g.letter_list.items.begin() + (at - codes.begin()),
                                   std::move(cell));
        codes.insert(at, r->head_code);
        ++i;
    }
    if (!g.letter_list.items.empty()) {
        g.letters.content = wrap32(static_cast<int64_t>(g.letter_list.items.back().bottom) + 1);
        g.letter_list.selected = 0;
    } else {
        g.letters.content = 0;
    }
}

void build_group_list(GroupContext& c) {
    GroupState& g = c.groups;
    const ListMetrics& m = c.metrics;
    const Language& words = c.language;
    const bool by_category = c.settings.Categories_by_default != 0;
    g.group_list.clear();

    std::vector<SelectorItem> names;
    for (ContactRecord* r = g.cursor.first(); r; r = g.cursor.next()) {
        if (!by_category) {
            if (!r->company().empty()) add_group_name(names, r->company(), c.model.list);
            continue;
        }
        // The favourites group's own name is not listed again as a category.
        for (std::string_view category : r->categories()) {
            if (!category.empty() && !text_equal(category, words.Group_favourites.view()))
                add_group_name(names, TextString(category), c.model.list);
        }
    }

    std::vector<SelectorItem>& items = g.group_list.items;
    auto fixed = [&items](const TextString& text, uint8_t code) {
        if (text.empty()) return;
        SelectorItem item;
        item.code = code;
        item.text = text;
        items.push_back(std::move(item));
    };
    // A fixed entry whose language text is empty is left out, so the names start at a varying
    // index; the switch entry names the other grouping.
    fixed(words.Group_all_contacts, kItemAllContacts);
    fixed(words.Group_favourites, kItemFavourites);
    fixed(by_category ? words.Group_companies : words.Group_categories, kItemSwitchGrouping);
    fixed(words.Group_no_group, kItemNoGroup);
    const auto first_name = static_cast<int32_t>(items.size());
    for (SelectorItem& item : names) items.push_back(std::move(item));

    if (!g.name.empty()) {
        // The current group is looked for among the names only, not among the fixed entries.
        for (int32_t i = first_name; i < static_cast<int32_t>(items.size()); ++i) {
            if (c.model.list.same_text(items[i].text.view(), g.name.view())) {
                g.group_list.selected = i;
                break;
            }
        }
    }
    if (g.group_list.selected < 0 && !items.empty()) g.group_list.selected = 0;

    const int32_t height = m.group_item_height > 0 ? m.group_item_height : 1;
    int32_t left = 0, right = wrap32(static_cast<int64_t>(m.screen_width) - 1);
    // A one-touch selector keeps its scrollbar's width free on that side.
    if (m.one_touch_group_select) {
        if (m.group_scrollbar_on_left) {
            left = m.group_scrollbar_width;
        } else {
            right = wrap32(static_cast<int64_t>(m.screen_width) - m.group_scrollbar_width - 1);
        }
    }
    int64_t top = 0;
    for (SelectorItem& item : items) {
        item.left = left;
        item.right = right;
        item.top = wrap32(top);
        item.bottom = wrap32(top + height - 1);
        top += height;
    }
    g.groups.content = wrap32(top);
    g.group_scrollbar = top >= m.screen_height;
    // The offset is kept from scrolling past the list's end: a screen 320 high and a list 500 high
    // allow offsets down to -180. A list that fits, or no current group, starts at 0.
    if (g.groups.offset < m.screen_height - top) g.groups.offset = wrap32(m.screen_height - top);
    if (top < m.screen_height || g.name.empty()) g.groups.offset = 0;
}

}  // namespace kelvaro
