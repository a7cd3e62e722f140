#pragma once

namespace kelvaro {

struct App;

// Releases what start-up took, in the reverse order, and logs "*** END ***". Runs once.
void shut_down(App& app);

}  // namespace kelvaro
