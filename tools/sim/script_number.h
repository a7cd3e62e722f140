#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvaro {

// A whole number as scripts write it: decimal, or hexadecimal after 0x. None when the word holds
// anything else or the number does not fit in 64 bits.
inline std::optional<int64_t> script_number(std::string_view word) {
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) return {};
    return value;
}

}  // namespace kelvaro
