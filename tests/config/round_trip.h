#pragma once

#include <string>
#include <vector>

#include "config/param_table.h"

namespace kelvaro::test {

// Every entry's value as the writer writes it, after a read of `path`; the first element is
// the read's result.
inline std::vector<std::string> read_values(ParamTable& table, const std::string& path) {
    std::vector<std::string> values{std::to_string(table.read(path))};
    for (const ParamEntry& e : table.entries())
        values.push_back(e.name.str() + "=" + table.value_text(e));
    return values;
}

// Reads the file, then rewrites and rereads it `rewrites` times. Whatever the first read found
// must be found again with the same values; the writer adds the keys that were missing, so
// every read after a write finds all of them. Returns "" or what differed.
inline std::string round_trip_difference(ParamTable& table, const std::string& path, int rewrites) {
    std::vector<std::string> expected = read_values(table, path);
    if (expected[0] == std::to_string(ParamTable::kReadNoFile)) return "";
    expected[0] = std::to_string(ParamTable::kReadOk);
    for (int i = 1; i <= rewrites; ++i) {
        if (table.write(path) != ParamTable::kWriteOk)
            return "write " + std::to_string(i) + " failed";
        const std::vector<std::string> got = read_values(table, path);
        for (size_t k = 0; k < got.size(); ++k)
            if (got[k] != expected[k])
                return "after write " + std::to_string(i) + ": " + got[k] + " instead of " +
                       expected[k];
    }
    return "";
}

}  // namespace kelvaro::test
