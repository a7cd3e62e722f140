#pragma once

#include <string>

#include "config/drawing_area.h"

namespace kelvaro::skin_tool {

// Loads `dir` (ending in '/') as the program would and prints every problem: missing and
// unknown keys, files that do not load, rectangles outside the screen or their row, fonts
// lacking Latin or Cyrillic letters. 0 when clean, 1 otherwise.
int lint_skin(const std::string& dir, const DrawingArea& area);

// The first size in `dir`'s skin.cfg that the program guards (zero, or beyond the screen), as
// lint reports it; empty when there is none.
std::string guarded_size(const std::string& dir, const DrawingArea& area);

}  // namespace kelvaro::skin_tool
