#pragma once

#include "screens/screen.h"

namespace kelvaro {

struct App;

// The screens' view of the program for one message. Actions that end outside the screens go
// to the App's action dispatch.
ScreenContext screen_context(App& app);

}  // namespace kelvaro
