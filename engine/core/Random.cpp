#include "engine/core/Random.h"

#include <limits>

namespace engine {

Random::Random(uint64_t seed) : gen_(seed) {}

void Random::Seed(uint64_t seed) { gen_.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    // 2^64 mod span: draws below it are rejected, which leaves a whole number of copies of every
    // result above it, so `draw % span` is exactly uniform. mt19937_64's output is fixed by the
    // standard, so the results are the same with every standard library.
    const uint64_t rejectBelow = (std::numeric_limits<uint64_t>::max() - span + 1) % span;
    uint64_t draw = gen_();
    while (draw < rejectBelow) draw = gen_();
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(draw % span));
}

}  // namespace engine
