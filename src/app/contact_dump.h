#pragma once

namespace kelvaro {

struct App;
class JsonWriter;

// The dump's `current` and `contacts` members: the current contact and every record in list
// order with its texts, phones, categories and ringtone.
void dump_current_contact(JsonWriter& json, const App& app);
void dump_contacts(JsonWriter& json, const App& app);
// `photos_loaded`: whether the list pictures are all there (or loaded with each record).
void dump_photos_loaded(JsonWriter& json, const App& app);

}  // namespace kelvaro
