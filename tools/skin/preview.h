#pragma once

#include <string>

#include "config/drawing_area.h"

namespace kelvaro::skin_tool {

// Draws the skin's splash and a mock of each screen it styles (list, keypad, letter and group
// selectors, main menu, contact info, info menu, caller ID) with sample contacts, side by side
// into one PNG. `dir` ends in '/'. 0 written, 1 the skin does not load or the file cannot be
// written.
int preview_skin(const std::string& dir, const DrawingArea& area, const std::string& out);

}  // namespace kelvaro::skin_tool
