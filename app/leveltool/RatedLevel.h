#pragma once
#include <limits>
#include <string>

#include "game/core/LevelData.h"
#include "game/core/LevelSolver.h"

namespace leveltool {

// A level together with what the solver found out about it and its difficulty rating.
struct RatedLevel {
    game::Leves level;
    game::SolveReport report;
    std::string signature;  // pattern signature of the optimal solution
    double rating = 0;      // 0 (easy) to 1 (hard); see Rate

    // Solves `level` and rates it. Felt difficulty follows how many moves are wrong and how
    // many states are traps far more than the move count, so the rating weighs only those:
    // 0.5 x wrong-move density + 0.3 x dead-end density + 0.2 x trap-move density.
    // A level with more than `stateLimit` states is left unrated (report.stateLimitHit).
    static RatedLevel Rate(game::Leves level, game::LevelSolver& solver,
                           int stateLimit = std::numeric_limits<int>::max());

    int Pillars() const { return static_cast<int>(level.rows.size()); }
    int Rings() const;
};

}  // namespace leveltool
