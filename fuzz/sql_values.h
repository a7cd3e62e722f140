#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "fuzz_input.h"

namespace kelvaro::fuzz {

// Binds a value of any storage class from the input to parameter `index`: null, an integer
// anywhere in 64 bits, a real, a text or a blob (either may hold any bytes).
inline void bind_any_value(sqlite3_stmt* st, int index, FuzzInput& in) {
    switch (in.byte() % 5) {
        case 0:
            sqlite3_bind_null(st, index);
            break;
        case 1:
            sqlite3_bind_int64(st, index, static_cast<int64_t>(in.int32()) << (in.byte() % 33));
            break;
        case 2:
            sqlite3_bind_double(st, index, static_cast<double>(in.int32()) / 7.0);
            break;
        case 3: {
            const std::string_view t = in.text();
            sqlite3_bind_text(st, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const std::string_view b = in.text();
            sqlite3_bind_blob(st, index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

}  // namespace kelvaro::fuzz
