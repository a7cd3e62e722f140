#pragma once

namespace kelvaro {

struct App;

// Draws the current screen into the back surface and presents it; nothing while the window is
// inactive.
void redraw(App& app);

}  // namespace kelvaro
