#pragma once

#include <string>

#include "config/drawing_area.h"

namespace kelvaro::skin_tool {

// Draws the skin's splash, the contact list and keypad as the program's own list screen draws
// them, and a mock of each other screen it styles (letter and group selectors, main menu,
// contact info, info menu, caller ID) with sample contacts, side by side into one PNG. `dir` ends
// in '/'. 0 written, 1 the skin does not load or the file cannot be written.
int preview_skin(const std::string& dir, const DrawingArea& area, const std::string& out);

}  // namespace kelvaro::skin_tool
