#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// gold + amount, held at the ends of the 32-bit range instead of wrapping: a player near the top
// keeps the most gold there is rather than dropping to a negative total.
inline int GoldSum(int gold, int64_t amount) {
    constexpr int64_t kLow = std::numeric_limits<int>::min();
    constexpr int64_t kHigh = std::numeric_limits<int>::max();
    // |amount| beyond 2^62 cannot come from the game's own sums; clamp it first so the add is exact.
    const int64_t bounded = std::clamp<int64_t>(amount, -(int64_t{1} << 62), int64_t{1} << 62);
    return static_cast<int>(std::clamp<int64_t>(int64_t{gold} + bounded, kLow, kHigh));
}

}  // namespace game
