#pragma once

#include <cstdint>

#include "platform/window.h"

namespace kelvaro {

struct App;

// The main window's procedure: the only entry of input, timers and window events.
int32_t window_procedure(App& app, uint32_t message, platform::WParam w, platform::LParam l);

}  // namespace kelvaro
