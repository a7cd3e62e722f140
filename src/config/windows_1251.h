#pragma once

#include <cstdint>

namespace kelvaro {

// The Windows-1251 byte of a character, or -1 when the code page lacks it. The program's order
// of names and the 224-glyph skin fonts are both laid out in this code page.
int windows_1251_byte(uint32_t character);
// The character of a Windows-1251 byte (U+FFFD for the one byte the code page leaves out).
uint32_t windows_1251_character(unsigned char byte);

}  // namespace kelvaro
