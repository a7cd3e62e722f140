/*
 * Reloads the contact store when it reports an outside change, or marks the reload as waiting
 * while the window is inactive or the caller-ID, start-up or sliding screen is in front.
 * store_changed notes the list offset and the current contact's row top, reloads, lays the groups
 * out again and shifts the offset by how far that row moved, clamped to the list's range. It then
 * returns from or refreshes the information screen, rebuilds the letter list and redraws.
 * run_waiting_store_change clears the flag and posts a store-changed message, which brings the
 * reload back through store_changed.
 */
#include "app/store_changes.h"

#include "app/app.h"
#include "app/contact_startup.h"
#include "app/redraw.h"
#include "app/screen_context.h"
#include "contacts/contact_reload.h"
#include "platform/window.h"
#include "screens/info_screen.h"
#include "screens/list_navigation.h"

namespace kelvaro {

namespace {

bool can_reload(const App& app) {
    const ScreenState state = app.screens.state;
    return app.main.window_active && state != ScreenState::CallerId &&
           state != ScreenState::StartUp && state != ScreenState::Sliding;
}

// The entry's index counted from the head, or -1 when the entry is null or not in the list.
int32_t position_of(const HistoryList& history, const HistoryNode* entry) {
    int32_t i = 0;
    for (const HistoryNode* n = history.head(); n; n = n->next, ++i)
        if (n == entry) return i;
    return -1;
}

// The history's rows point at records: they are built again, the selection kept by position.
void rebuild_history(GroupContext& groups, ContactModel& model) {
    GroupState& g = groups.groups;
    const int32_t selected = position_of(g.history, g.current_entry);
    if (groups.build_history) groups.build_history(g);
    g.cursor.walk_history(&g.history);
    HistoryNode* entry = selected < 0 ? nullptr : g.history.head();
    // The walk stops at the last row when the rebuilt history is shorter: a selection at 5 in a
    // three-row history lands on row 2.
    for (int32_t i = 0; entry && entry->next && i < selected; ++i) entry = entry->next;
    g.current_entry = entry;
    model.current = entry ? entry->contact : nullptr;
}

}  // namespace

void store_changed(App& app) {
    if (!can_reload(app)) {
        app.main.store_change_waiting = 1;
        return;
    }
    app.main.store_change_waiting = 0;
    ContactModel& model = app.contacts;
    GroupState& g = app.groups;
    // The current contact keeps its place on the screen; without one in the list's rows the
    // scroll offset stays.
    ContactRecord* kept =
        !g.history_mode && model.current && model.current->visible ? model.current : nullptr;
    const int32_t offset = g.list.offset;
    const int32_t kept_top = kept ? kept->row_top : 0;

    StoreReload reload;
    // A failed reload leaves the list and offset untouched; the waiting flag is already cleared.
    if (!reload_store(model, *app.platform.contacts, contact_fill_env(app), reload)) return;
    // Nothing added, changed or removed: no layout, no log line, no redraw.
    if (reload.added + reload.changed + reload.removed == 0) return;
    app.log.write(2, "Contacts changed: %i added, %i changed, %i removed", reload.added,
                  reload.changed, reload.removed);

    ScreenContext context = screen_context(app);
    GroupContext groups = group_context(context);
    if (g.history_mode) rebuild_history(groups, model);
    lay_out(groups, true);
    int64_t moved = offset;
    // The row's shift carries over only while the kept contact is still current: a row top of 300
    // before and 340 after moves an offset of -200 to -240.
    if (kept && model.current == kept && !reload.current_removed)
        moved += static_cast<int64_t>(kept_top) - kept->row_top;
    // The most negative offset is the screen height minus the content height; with content shorter
    // than the screen it is positive, and the next clamp sets the offset to 0.
    const int64_t lowest = static_cast<int64_t>(groups.metrics.screen_height) - g.list.content;
    if (moved < lowest) moved = lowest;
    if (moved > 0) moved = 0;
    g.list.offset = static_cast<int32_t>(moved);

    const ScreenState state = app.screens.state;
    if (state == ScreenState::Info || state == ScreenState::InfoMenu) {
        // The info screen cannot show a contact that is gone, so it returns to the list.
        if (reload.current_removed || !model.current) {
            back_to_list(context);
        } else if (reload.current_changed) {
            rebuild_info_texts(context);
            app.render.info_photo.reset();
            refresh_info_photo(context);
        }
    }
    if (state == ScreenState::Letters) build_letter_list(groups);
    redraw(app);
}

void run_waiting_store_change(App& app) {
    if (!app.main.store_change_waiting || !can_reload(app)) return;
    app.main.store_change_waiting = 0;
    // After the message at hand, never inside it.
    app.platform.window->post_message(platform::kMsgStoreChanged, 0, 0);
}

}  // namespace kelvaro
