#pragma once

#include <string>
#include <vector>

#include "render/surface.h"

namespace kelvaro::test {

// The surface as rows of '.' (pixel 0) and '#' (anything else), to compare shapes at a glance.
inline std::vector<std::string> shape(const Surface& s) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < s.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < s.width; ++x) row += *s.at(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kelvaro::test
