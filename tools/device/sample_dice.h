#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace kelvaro::device {

// The samples' random picks. std::mt19937 gives the same numbers everywhere; the standard
// distributions do not, so the picks use plain remainders.
class Dice {
public:
    explicit Dice(uint32_t seed) : engine_(seed) {}
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
    bool chance(uint32_t percent) { return below(100) < percent; }
    template <typename T, size_t N>
    const T& pick(const std::array<T, N>& list) {
        return list[below(N)];
    }

private:
    std::mt19937 engine_;
};

}  // namespace kelvaro::device
