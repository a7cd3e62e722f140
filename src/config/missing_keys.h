#pragma once

#include "config/log.h"
#include "config/param_table.h"

namespace kelvaro {

// After a read that returned 2, logs every entry that was not found, at level 1 and in table
// order. `format` is a literal with one "%s" for the key, such as "Missed param: %s".
void log_missing_keys(const ParamTable& table, Log& log, const char* format);

}  // namespace kelvaro
