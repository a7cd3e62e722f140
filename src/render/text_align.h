#pragma once

#include <cstdint>

namespace kelvaro {

// Where a line of text sits in its rectangle: at the left or centred across, at the top or
// centred down. A skin's `text.center` byte (bit 0 across, bit 1 down) maps onto it when the skin
// is read.
enum class Align : uint8_t { TopLeft = 0, TopCentre = 1, MiddleLeft = 2, MiddleCentre = 3 };

inline constexpr Align align_from_flags(uint8_t flags) {
    return static_cast<Align>(flags & 3);
}
inline constexpr bool centred_across(Align a) {
    return (static_cast<uint8_t>(a) & 1) != 0;
}
inline constexpr bool centred_down(Align a) {
    return (static_cast<uint8_t>(a) & 2) != 0;
}

// What becomes of text wider than its rectangle: cut at the rectangle's edge, or cut between
// characters and ended with "…" so that all of it shows.
enum class Overflow : uint8_t { Clip, Ellipsis };

}  // namespace kelvaro
