#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// A hardware key of a script's key commands: a name (TALK, END, ENTER, ESCAPE, UP, ..., any
// case), a single digit or letter for that key, or a virtual-key code of two or more decimal
// digits or in hex (0x72). Empty when the word is none of these or the code is above 255.
std::optional<uint32_t> virtual_key_from_word(std::string_view word);

// The names, for the help text: "TALK END ...".
std::string virtual_key_names();

}  // namespace kelvaro
