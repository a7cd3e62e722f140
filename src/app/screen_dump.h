#pragma once

namespace kelvaro {

struct App;
class JsonWriter;

// The dump's view of the list screen: `group`, `scroll`, `rows` (as the last redraw drew them),
// `touch`, `search` and `history`; `selector`, the selector in front (null on other screens);
// `slide` and `info` (the contact information screen).
void dump_group(JsonWriter& json, const App& app);
void dump_scroll(JsonWriter& json, const App& app);
void dump_rows(JsonWriter& json, const App& app);
void dump_touch(JsonWriter& json, const App& app);
void dump_selector(JsonWriter& json, const App& app);
void dump_slide(JsonWriter& json, const App& app);
void dump_info(JsonWriter& json, const App& app);
void dump_search(JsonWriter& json, const App& app);
void dump_history(JsonWriter& json, const App& app);

}  // namespace kelvaro
