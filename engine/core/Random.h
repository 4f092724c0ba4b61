#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform random integers from a seedable generator. The same seed gives the same draws on every
// platform (the distribution is computed here, not by the standard library's implementation-defined
// uniform_int_distribution).
class Random {
public:
    explicit Random(uint64_t seed = 20261222);
    void Seed(uint64_t seed);
    // A uniform integer in [minInclusive, maxExclusive). Returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
