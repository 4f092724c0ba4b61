/*
 * Walks the finished level order once and writes each level's number and rewards from its
 * position, using the median rating only to choose between the two multiplier offers. The levels
 * must be rated and in play order before Apply runs.
 */
#include "app/leveltool/RewardPlan.h"

#include <algorithm>
#include <cmath>

namespace leveltool {
namespace {

// Wins per full bar, repeated along the list.
constexpr int kFillCycle[] = {4, 3, 5, 4, 5, 3};
constexpr int kNoOfferEvery = 7;

// Needs at least one level, which Apply ensures by returning early on an empty list. For an even
// count it gives the upper of the two middle ratings.
double MedianRating(const std::vector<RatedLevel>& levels) {
    std::vector<double> ratings;
    for (const RatedLevel& level : levels) ratings.push_back(level.rating);
    std::nth_element(ratings.begin(), ratings.begin() + static_cast<std::ptrdiff_t>(ratings.size() / 2), ratings.end());
    return ratings[ratings.size() / 2];
}

}  // namespace

// 3 x 0.34 = 1.02 fills the bar while 2 x 0.34 = 0.68 does not; likewise 4 x 0.26 = 1.04 and 5 x
// 0.21 = 1.05.
float RewardPlan::ShareFor(int levels) {
    switch (levels) {
        case 3: return 0.34f;
        case 4: return 0.26f;
        default: return 0.21f;
    }
}

void RewardPlan::Apply(std::vector<RatedLevel>& levels) const {
    if (levels.empty()) return;
    const double median = MedianRating(levels);
    const double last = levels.size() > 1 ? static_cast<double>(levels.size() - 1) : 1;
    size_t cycle = 0;
    int leftInCycle = kFillCycle[0];
    for (size_t i = 0; i < levels.size(); ++i) {
        game::Leves& level = levels[i].level;
        level.level = static_cast<int>(i) + 1;
        const double steps = (kMaxAward - kMinAward) / 5.0;
        // With 120 levels, index 60 gives 16 x 60 / 119 = 8.07, rounded to 8 steps, so an award of
        // 60.
        level.award = kMinAward + 5 * static_cast<int>(std::lround(steps * static_cast<double>(i) / last));
        level.boost = (i + 1) % kNoOfferEvery == 0 ? 0 : levels[i].rating > median ? 5 : 3;
        level.process = ShareFor(kFillCycle[cycle]);
        if (--leftInCycle == 0) {
            cycle = (cycle + 1) % std::size(kFillCycle);
            leftInCycle = kFillCycle[cycle];
        }
    }
}

}  // namespace leveltool
