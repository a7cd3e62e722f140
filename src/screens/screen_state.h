#pragma once

#include <cstdint>

namespace kelvaro {

// Which screen the window shows; every input is routed by it (screens/screens.def).
enum class ScreenState : uint8_t {
#define SCREEN(state, number, screen_class) state = number,
#include "screens/screens.def"
};

}  // namespace kelvaro
