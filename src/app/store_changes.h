#pragma once

namespace kelvaro {

struct App;

// The contact store told the program that someone else changed it: the list is brought up to
// date and the user stays where they were (group, search, current contact and its place on the
// screen, the information screen unless its contact is gone). While the window is inactive, a
// slide runs, the caller-ID screen or the start-up screen is in front, the reload waits and runs
// once that is over.
void store_changed(App& app);

// A reload that waited runs now when it can: called after activation and timer ticks.
void run_waiting_store_change(App& app);

}  // namespace kelvaro
