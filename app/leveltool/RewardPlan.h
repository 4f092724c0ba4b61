#pragma once
#include <vector>

#include "app/leveltool/RatedLevel.h"

namespace leveltool {

// Fills in the reward fields of an ordered level list: the level number, a gold award rising from
// 20 to 100 in steps of 5, a multiplier offer of 5 on the harder half and 3 on the easier half
// with no offer on every seventh level, and skin-progress shares that fill the bar every 3 to 5
// levels (the bar is full once the shares since it last emptied add up to 1).
class RewardPlan {
public:
    static constexpr int kMinAward = 20;
    static constexpr int kMaxAward = 100;

    void Apply(std::vector<RatedLevel>& levels) const;

    // The share for a bar that is to fill after `levels` wins (3, 4 or 5): `levels` shares reach
    // 1, one fewer stays below it.
    static float ShareFor(int levels);
};

}  // namespace leveltool
