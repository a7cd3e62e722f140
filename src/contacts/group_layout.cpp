/*
 * Lays out the contact list for the chosen group. For each record from the cursor, lay_out decides
 * whether it is visible and marks a letter head wherever head_code changes. It gives each visible
 * row, or its history entry, a rectangle and keeps or picks the current contact. It then clamps
 * the scroll offsets of the list and the letter grid. A search that only lengthens its text tests
 * only the records the previous search showed. Positions are summed in 64 bits and wrapped to 32.
 */
#include <utility>

#include "config/settings.h"
#include "config/wrapping.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"

namespace kelvaro {

namespace {

bool has_category(const ContactList& list, const ContactRecord& r, const TextString& name) {
    for (std::string_view c : r.categories())
        if (list.same_text(c, name.view())) return true;
    return false;
}

bool visible_in_group(const GroupContext& c, ContactRecord& r) {
    const GroupState& g = c.groups;
    bool shown = false;
    switch (g.kind) {
        case kGroupAll:
        case kGroupHistory:
            shown = true;
            break;
        case kGroupCompany:
            shown = c.model.list.same_text(r.company(), g.name.view());
            break;
        case kGroupCategory:
        case kGroupFavourites:
            // An empty group name shows the records with no categories at all. Favourites are the
            // records carrying the category named by the favourites text.
            shown = (g.name.empty() && r.categories().empty()) || has_category(c.model.list, r, g.name);
            break;
        case kGroupSearchName:
        case kGroupSearchPhone:
        case kGroupSearchText:
            // An empty search test shows nothing.
            shown = c.search && c.search(r);
            // Numbers that belong to nobody are not search results.
            if (g.history_mode && r.store_id == 0) shown = false;
            break;
        default:
            break;
    }
    return shown;
}

// The search of the group lengthens the last one's text, with the same settings over the same
// records.
bool narrows(const SearchLayout& last, const SearchLayout& now) {
    const std::string_view before = last.text.view();
    const std::string_view text = now.text.view();
    return last.kind == now.kind && last.joint_search == now.joint_search &&
           last.records == now.records && text.size() > before.size() && text.starts_with(before);
}

void letter_grid_geometry(GroupState& g, const ListMetrics& m) {
    const int32_t cell_w = m.cell_width > 0 ? m.cell_width : 1;
    const int32_t cell_h = m.cell_height > 0 ? m.cell_height : 1;
    int32_t columns = m.screen_width / cell_w;
    const int32_t rows_fit = m.screen_height / cell_h;
    g.letter_scrollbar = 0;
    // Example: a screen 240 wide with 40-pixel cells gives 6 columns, and 320 high gives 8 rows,
    // so 48 cells fit. With 50 heads the scrollbar's width, say 10, is taken off, leaving 230/40 =
    // 5 columns.
    if (static_cast<int64_t>(g.head_count) > static_cast<int64_t>(columns) * rows_fit) {
        columns = wrap32(static_cast<int64_t>(m.screen_width) - m.abc_scrollbar_width) / cell_w;
        g.letter_scrollbar = 1;
    }
    // A cell wider than the screen still makes one column.
    g.letter_columns = columns > 0 ? columns : 1;
    // This is a ceiling division: 50 heads in 5 columns make 10 rows, and 51 heads make 11.
    const int32_t rows = g.head_count / g.letter_columns + (g.head_count % g.letter_columns != 0);
    const int64_t grid = static_cast<int64_t>(cell_h) * rows;
    // The offset may go no lower than screen height minus grid height, for example 320 − 440 =
    // −120. A grid shorter than the screen does not scroll at all.
    if (g.letters.offset < m.screen_height - grid)
        g.letters.offset = wrap32(m.screen_height - grid);
    if (grid < m.screen_height) g.letters.offset = 0;
}

}  // namespace

int32_t lay_out(GroupContext& c, bool keep_selection) {
    ContactModel& model = c.model;
    GroupState& g = c.groups;
    const ListMetrics& m = c.metrics;
    // Without keep_selection the first visible record in the loop becomes current.
    if (!keep_selection) {
        model.current = nullptr;
        g.current_entry = nullptr;
    }

    // A longer text finds no record the shorter one did not, and the number search gives its
    // phones back before every layout: only the records the last search showed are tested.
    const bool searching =
        g.kind >= kGroupSearchName && g.kind <= kGroupSearchText && !g.history_mode;
    SearchLayout search;
    if (searching) {
        search.kind = g.kind;
        search.text = g.name;
        search.joint_search = c.settings.Joint_search != 0;
        // The record count is stored so that adding or removing contacts stops the next search
        // from only narrowing.
        search.records = model.list.size();
    }
    const bool narrowing = searching && narrows(g.last_search, search);

    int64_t y = m.top_space;
    // Every kind above 0 draws a group head above the rows, so kGroupAll and kGroupDefault get
    // none.
    if (g.kind > 0) y += m.pixels_after + m.group_head_height;
    int32_t rows = 0;
    g.head_count = 0;
    uint32_t previous_code = 0;
    bool current_seen = false;

    for (ContactRecord* r = g.cursor.first(); r; r = g.cursor.next()) {
        HistoryNode* entry = g.cursor.current_entry;
        const bool was_visible = r->visible;
        // Both flags are cleared before any skip, so a hidden record keeps nothing from the last
        // layout.
        r->visible = 0;
        r->head = 0;
        // While narrowing, only the records the last layout showed are tested again.
        if (narrowing && !was_visible) continue;
        if (!visible_in_group(c, *r)) continue;
        r->visible = 1;
        if (!model.current && !keep_selection) {
            model.current = r;
            g.current_entry = entry;
        }
        if (!g.history_mode) {
            const uint32_t code = r->head_code;
            // previous_code starts at 0, so a leading record with head code 0 gets no head.
            if (code != previous_code) {
                r->head = 1;
                ++g.head_count;
                y += m.abc_head_height + m.pixels_after;
            }
            previous_code = code;
        }
        const int32_t top = wrap32(y);
        const int32_t bottom = wrap32(y + m.contact_height - 1);
        // In history mode the rectangle belongs to the history entry, because several entries can
        // point at the same record.
        if (g.history_mode && entry) {
            entry->row_left = m.left;
            entry->row_top = top;
            entry->row_right = m.right;
            entry->row_bottom = bottom;
        } else {
            r->row_left = m.left;
            r->row_top = top;
            r->row_right = m.right;
            r->row_bottom = bottom;
        }
        const bool is_current =
            g.history_mode ? entry && entry == g.current_entry : r == model.current;
        if (is_current) current_seen = true;
        if (!g.history_mode && r == model.current)
            g.list.offset = wrap32((m.screen_height >> 1) - (m.contact_height >> 1) - y);
        y = static_cast<int64_t>(bottom) + m.pixels_after + 1;
        ++rows;
    }
    // A current contact that the layout hid is dropped only while the list screen is in front.
    if (!current_seen && c.list_in_front) {
        model.current = nullptr;
        g.current_entry = nullptr;
    }

    g.last_search = std::move(search);
    // The letter grid is sized after the loop because it needs this layout's head_count.
    letter_grid_geometry(g, m);

    // Example: 3 rows 40 high and 1 head 20 high, each followed by 2 pixels, give 126 + 22, plus
    // the top and bottom spaces.
    int64_t content = static_cast<int64_t>(rows) * (m.contact_height + m.pixels_after) +
                      static_cast<int64_t>(g.head_count) * (m.abc_head_height + m.pixels_after) +
                      m.bottom_space + m.top_space;
    if (g.kind > 0) content += m.group_head_height;
    g.list.content = wrap32(content);
    // The offset is clamped between screen height minus content and 0. When the content is shorter
    // than the screen, the second test leaves it at 0.
    if (g.list.offset < m.screen_height - content)
        g.list.offset = wrap32(m.screen_height - content);
    if (g.list.offset > 0) g.list.offset = 0;
    return g.list.content;
}

}  // namespace kelvaro
