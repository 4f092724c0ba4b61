#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/leveltool/RatedLevel.h"

namespace leveltool {

// Draws random boards (3 to 6 pillars, heights 1 to 10, no pillar above its height) and keeps the
// ones worth playing: solvable, not won at the start, at least two moves deep, and small enough
// state graphs to solve instantly. Deep levels with dead ends are rare among random boards, so
// the pool then grows by mutation: small changes to boards picked by tournament for depth and
// dead ends, each kept when it still qualifies. The same seed always gives the same pool.
class CandidatePool {
public:
    struct Options {
        uint64_t seed = 1030;
        int size = 12000;        // random candidates wanted
        int maxAttempts = 1000000;
        int mutations = 20000;   // mutation attempts after the random draws
        int maxRings = 30;
        int maxStates = 2500;
        int minMoves = 2;
    };

    explicit CandidatePool(Options options);

    // Candidates in the order they were found, without duplicates.
    std::vector<RatedLevel> Build(game::LevelSolver& solver);

private:
    // Rates `level` and adds it to `pool` when it qualifies.
    void Keep(game::Leves level, game::LevelSolver& solver, std::vector<RatedLevel>& pool) const;
    std::optional<game::Leves> Draw(int pillars);
    std::optional<game::Leves> Mutate(const game::Leves& parent);
    const RatedLevel& PickParent(const std::vector<RatedLevel>& pool);
    void FillStart(std::vector<game::rows>& pillars);
    void PlaceTargets(std::vector<game::rows>& pillars);
    int Uniform(int low, int high);  // inclusive, reproducible across standard libraries

    Options options_;
    std::mt19937_64 random_;
};

}  // namespace leveltool
