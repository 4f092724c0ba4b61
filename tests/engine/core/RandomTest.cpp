#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

struct Span {
    int min;
    int max;
};

// Draws over a mix of ranges, so a difference in any one of them shows.
std::vector<int> Draws(Random& random, int count) {
    const Span spans[] = {{0, 6}, {-10, 10}, {0, 1 << 20}, {INT_MIN, INT_MAX}, {5, 8}};
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        const Span& span = spans[i % std::size(spans)];
        draws.push_back(random.Range(span.min, span.max));
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndSeedRestartsIt) {
    Random a(42);
    Random b(42);
    const std::vector<int> first = Draws(a, 500);
    EXPECT_EQ(Draws(b, 500), first);

    a.Seed(42);
    EXPECT_EQ(Draws(a, 500), first);
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    Random a(1);
    Random b(2);
    EXPECT_NE(Draws(a, 100), Draws(b, 100));
}

// With a span that is a power of two no draw is rejected, so each result is the generator's output
// modulo the span. The C++ standard fixes the 10000th output of mt19937_64 seeded with 5489, which
// pins these results for every standard library.
TEST(RandomTest, PowerOfTwoSpanTakesTheGeneratorOutputModuloTheSpan) {
    Random random(5489);
    int last = 0;
    for (int i = 0; i < 10000; ++i) last = random.Range(0, 1 << 30);
    EXPECT_EQ(last, static_cast<int>(9981545732273789042ULL % (1ULL << 30)));
}

TEST(RandomTest, DrawsStayInRangeAndReachBothHalves) {
    const Span spans[] = {{-5, 5}, {0, 2}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random random(7);
    for (const Span& span : spans) {
        SCOPED_TRACE(testing::Message() << "[" << span.min << ", " << span.max << ")");
        const int64_t middle = (int64_t{span.min} + span.max) / 2;
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(span.min, span.max);
            ASSERT_GE(value, span.min);
            ASSERT_LT(value, span.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_LT(lowest, middle);
        EXPECT_GE(highest, middle);
    }
}

TEST(RandomTest, EverySmallRangeValueComesUpAboutEquallyOften) {
    Random random(99);
    std::map<int, int> counts;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[random.Range(-3, 3)];
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts) {
        SCOPED_TRACE(value);
        EXPECT_NEAR(count, draws / 6, draws / 6 / 20);  // within 5%: over 5 standard deviations
    }
}

TEST(RandomTest, EmptyRangeReturnsItsMinimum) {
    const Span spans[] = {{3, 3}, {5, 2}, {INT_MAX, INT_MIN}};
    Random random(3);
    for (const Span& span : spans) EXPECT_EQ(random.Range(span.min, span.max), span.min);
}

}  // namespace
}  // namespace engine
