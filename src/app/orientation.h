#pragma once

namespace kelvaro {

struct App;

// Puts the display into its default orientation, remembering the one it had.
void force_default_orientation(App& app);

// Gives the display back the orientation found at start-up, when there was one; called whenever
// the program hands the screen to someone else. The saved value stays for later calls.
void restore_orientation(App& app);

}  // namespace kelvaro
