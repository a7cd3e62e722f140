#pragma once

#include <string>

namespace kelvaro::device {

// True when the named character set can be converted to UTF-8 ("WINDOWS-1251", "KOI8-R").
bool known_charset(const std::string& name);

// Prepares one card's text (CRLF lines) so that the vCard library reads every value as UTF-8:
// - a value in 8-bit text that is not UTF-8 and names no CHARSET is taken as `fallback` (as
//   phones of one country write their 2.1 cards); true when that happened;
// - 8-bit text outside quoted-printable that names its CHARSET is converted here (the library
//   converts only quoted-printable values);
// - quoted-printable soft line breaks are joined (the library keeps those that do not follow an
//   escape as "=" and a line break).
bool prepare_card_text(std::string& text, const std::string& fallback);

}  // namespace kelvaro::device
