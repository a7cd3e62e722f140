#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro {

// The program's texts are UTF-8. These walk them a character at a time; nothing here trusts the
// bytes: a byte that does not begin a well-formed sequence reads as one U+FFFD character.
constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The character at `pos`; `pos` moves past it. `pos` must be inside the text.
uint32_t next_character(std::string_view text, size_t& pos);
// Where the character ending at `end` begins (end > 0).
size_t previous_character_start(std::string_view text, size_t end);
void append_character(std::string& out, uint32_t character);

// True when the bytes are well-formed UTF-8 without a 0 byte.
bool valid_utf8(std::string_view text);
// Well-formed UTF-8: each malformed byte becomes U+FFFD.
std::string repaired_utf8(std::string_view text);

size_t character_count(std::string_view text);
// The longest start of the text that holds at most `max_bytes` bytes and ends on a character.
std::string_view cut_to_bytes(std::string_view text, size_t max_bytes);
// The start of the text with at most `max_characters` characters.
std::string_view cut_to_characters(std::string_view text, size_t max_characters);

}  // namespace kelvaro
