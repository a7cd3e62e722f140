#pragma once

#include "contacts/photo_thread.h"
#include "contacts/record_fill.h"

namespace kelvaro {

struct App;

// How the App's settings, skin and back surface make list pictures.
ListPhotoLoader list_photo_loader(const App& app);
// The photo thread's work for the App: its settings, log and window.
PhotoJob photo_job(App& app);

// How the App's settings and language turn store values into records and texts; it loads list
// pictures too once the photos are loaded or the photo thread runs.
FillEnv contact_fill_env(const App& app);

// The start-up step that reads the contact store into the list, redrawing the start-up screen
// as the load progress grows (unless the program started silently), and then starts the photo
// thread unless Show_after_load_photos had the photos read with the records.
void load_contact_list(App& app);

}  // namespace kelvaro
