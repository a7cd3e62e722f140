/*
 * Writes parts of the App's screen state as JSON members into an object the caller has already
 * opened. Each function adds one or more keys and leaves the writer at the nesting depth it found.
 * The functions only read App and write its raw fields, with enums as their integer values and
 * integer flags as true when non-zero.
 */
#include "app/screen_dump.h"

#include "app/app.h"
#include "app/json_writer.h"

namespace kelvaro {

void dump_group(JsonWriter& json, const App& app) {
    const GroupState& g = app.groups;
    // key returns the writer, so the object opens as that member's value.
    json.key("group").begin_object();
    json.key("kind").value(static_cast<int>(g.kind));
    json.key("name").value(g.name.view());
    json.key("header").value(g.header.view());
    json.key("history_mode").value(g.history_mode != 0);
    json.end_object();
}

void dump_scroll(JsonWriter& json, const App& app) {
    json.key("scroll").begin_object();
    json.key("offset").value(app.groups.list.offset);
    json.key("content").value(app.groups.list.content);
    json.end_object();
}

void dump_rows(JsonWriter& json, const App& app) {
    json.key("head_top").value(app.screens.list.drawn_head_top);
    json.key("rows").begin_array();
    // One object per drawn row, in drawn_rows order.
    for (const DrawnRow& row : app.screens.list.drawn_rows) {
        json.begin_object();
        json.key("list_text").value(row.list_text.view());
        json.key("phone_text").value(row.phone_text.view());
        json.key("top").value(row.top);
        json.key("bottom").value(row.bottom);
        json.key("head").value(row.head);
        json.key("selected").value(row.selected);
        json.end_object();
    }
    json.end_array();
}

void dump_touch(JsonWriter& json, const App& app) {
    const TouchState& t = app.screens.touch;
    json.key("touch").begin_object();
    json.key("velocity").value(static_cast<double>(t.velocity));
    json.key("scroll_target").value(t.scroll_target);
    // The press point is written as a two-element array [x, y].
    json.key("pressed").begin_array();
    json.value(t.pressed_x);
    json.value(t.pressed_y);
    json.end_array();
    json.key("drag_started").value(t.drag_started != 0);
    json.key("moved").value(t.moved != 0);
    json.end_object();
}

void dump_history(JsonWriter& json, const App& app) {
    json.key("history").begin_array();
    for (const HistoryNode* n = app.groups.history.head(); n; n = n->next) {
        json.begin_object();
        json.key("kind").value(static_cast<int>(n->call_kind));
        json.key("count").value(n->call_count());
        json.key("number").value(n->number.view());
        json.key("label").value(n->label.view());
        // A history entry with no linked contact is written with contact id 0.
        json.key("contact").value(n->contact ? n->contact->store_id : 0u);
        json.end_object();
    }
    json.end_array();
}

void dump_selector(JsonWriter& json, const App& app) {
    json.key("selector");
    // Only read: the view hands out the lists the screens change.
    App& shown = const_cast<App&>(app);
    const SelectorView view =
        selector_view(shown.screens.state, shown.screens.selector, shown.groups);
    // With no selector in front the selector key still gets a value, null, and the function
    // returns before writing anything else.
    if (!view.list) return json.null();
    const TouchState& t = app.screens.touch;
    json.begin_object();
    json.key("items").begin_array();
    for (const SelectorItem& item : view.list->items) {
        json.begin_object();
        json.key("text").value(item.text.view());
        json.key("code").value(static_cast<int>(item.code));
        json.key("rect").begin_array();
        // Each item's rectangle is written as [left, top, right, bottom].
        for (int32_t v : {item.left, item.top, item.right, item.bottom}) json.value(v);
        json.end_array();
        json.end_object();
    }
    json.end_array();
    json.key("selected").value(view.list->selected);
    json.key("scroll").value(view.scroll->offset);
    json.key("content").value(view.scroll->content);
    json.key("tracking").value(t.tracking != 0);
    json.key("touched").value(t.touched != 0);
    // auto_scroll tells whether the selector's scroll timer is running at dump time.
    json.key("auto_scroll").value(app.timers.running(kTimerSelectorScroll));
    json.key("step").value(app.screens.selector.scroll_step);
    json.end_object();
}

void dump_slide(JsonWriter& json, const App& app) {
    const SlideState& slide = app.screens.slide;
    json.key("slide").begin_object();
    json.key("offset").value(slide.offset);
    json.key("target").value(static_cast<int>(slide.target));
    json.key("side").value(static_cast<int>(slide.side));
    // The float step is widened to double; a non-finite step is written as null by JsonWriter.
    json.key("step").value(static_cast<double>(slide.step));
    json.end_object();
}

void dump_info(JsonWriter& json, const App& app) {
    const InfoScreen& info = app.screens.info;
    json.key("info").begin_object();
    json.key("text1").value(info.text1.view());
    json.key("text2").value(info.text2.view());
    // Only whether a photo is loaded is dumped, not the photo itself.
    json.key("photo").value(app.render.info_photo != nullptr);
    json.key("offsets").begin_array();
    // Each block's offset becomes an [x, y] pair, in the order of info.block.
    for (const InfoBlock& b : info.block) {
        json.begin_array();
        json.value(b.x);
        json.value(b.y);
        json.end_array();
    }
    json.end_array();
    json.key("full_photo").value(info.full_photo != 0);
    json.end_object();
}

void dump_search(JsonWriter& json, const App& app) {
    json.key("search").begin_object();
    json.key("mode").value(static_cast<int>(app.groups.search.mode));
    // The group name counts as the search text only for group kinds from kGroupSearchName upward;
    // for any other kind an empty string is written.
    json.key("text").value(app.groups.kind >= kGroupSearchName ? app.groups.name.view()
                                                               : std::string());
    json.key("keypad").value(app.screens.list.keypad_shown != 0);
    json.end_object();
}

}  // namespace kelvaro
