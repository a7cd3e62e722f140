#pragma once

namespace kelvaro {

struct App;

// Main-menu "Settings": the settings sheet over the program, on the host's sheet; closing it
// writes the settings file (or restores the default one).
void open_settings_sheet(App& app);

}  // namespace kelvaro
