#pragma once

#include <cstddef>
#include <string_view>

#include "config/text_string.h"

namespace kelvaro {

// A text of at most `max_length` characters. Program texts use a single-byte code page, so every
// byte boundary is a character boundary.
inline TextString cut_text(std::string_view text, size_t max_length) {
    return TextString(text.substr(0, max_length));
}

}  // namespace kelvaro
