#pragma once

#include "contacts/record_fill.h"

namespace kelvaro {

struct App;

// How the App's settings and language turn store values into records and texts.
FillEnv contact_fill_env(const App& app);

// The start-up step that reads the contact store into the list, redrawing the start-up screen
// as the load progress grows (unless the program started silently).
void load_contact_list(App& app);

}  // namespace kelvaro
