#pragma once

namespace kelvaro {

struct App;
class JsonWriter;

// The dump's view of telephony: `call` (the call state and the caller-ID screen's picture),
// `phone_app` (the phone application's windows as the program found them), `silence` (a
// volume key went to the phone on this caller-ID screen) and `missed_count` (the phone's
// count of missed calls, null when it has none).
void dump_call(JsonWriter& json, const App& app);

}  // namespace kelvaro
