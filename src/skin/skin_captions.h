#pragma once

#include "config/param_table.h"

namespace kelvaro {

class Log;
struct Language;

// Captions a skin writes as "@Section.key" show that language entry's text, so one skin speaks
// every language. An entry the language lacks (or leaves empty) is logged as a missing key and
// the caption shows "Section.key". Every other caption stays as written.
void resolve_skin_captions(const ParamTable& table, const Language& language, Log& log);

}  // namespace kelvaro
