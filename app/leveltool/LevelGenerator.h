#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/leveltool/RatedLevel.h"
#include "game/core/LayoutData.h"
#include "game/core/LevelData.h"

namespace leveltool {

// Builds both configurations: the tutorial boards of levels 1 to 3 by exhaustive search, the rest
// drawn from a seeded random pool and ordered into a rising difficulty curve, the rewards, and
// the pillar layouts. The same options always give the same files.
class LevelGenerator {
public:
    struct Options {
        uint64_t seed = 1030;
        int count = 120;
        int poolSize = 12000;
    };

    struct Result {
        bool ok = false;
        std::string error;
        std::vector<RatedLevel> rated;  // the levels in play order, with their solver reports
        game::LevelData levels;
        game::Root layout;
    };

    explicit LevelGenerator(Options options);

    // Progress goes to `log`.
    Result Generate(std::ostream& log) const;

private:
    Options options_;
};

}  // namespace leveltool
