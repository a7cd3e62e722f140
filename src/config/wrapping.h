#pragma once

#include <cstdint>

namespace kelvaro {

// 32-bit wrap-around sums and differences, done in unsigned arithmetic so that values from a
// skin file at either end of the range never overflow a signed operation.
inline int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrap_sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// A position worked out in 64 bits, wrapped to 32 as the phone keeps it.
inline int32_t wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace kelvaro
