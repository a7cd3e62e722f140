#pragma once

#include <cstddef>
#include <string_view>

#include "config/text_string.h"
#include "config/utf8.h"

namespace kelvaro {

// A text of at most `max_length` characters.
inline TextString cut_text(std::string_view text, size_t max_length) {
    return TextString(cut_to_characters(text, max_length));
}

}  // namespace kelvaro
