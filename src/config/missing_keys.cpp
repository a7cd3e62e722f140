/*
 * Logs, at level 1, each table entry the last read left unfound.
 */
#include "config/missing_keys.h"

namespace kelvaro {

void log_missing_keys(const ParamTable& table, Log& log, const char* format) {
    for (const auto& entry : table.entries())
        if (!entry.found) log.write(1, format, entry.name.c_str());
}

}  // namespace kelvaro
