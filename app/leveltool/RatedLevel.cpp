/*
 * Turns a level into its solver report, solution signature and rating, and counts its rings.
 */
#include "app/leveltool/RatedLevel.h"

#include <utility>

namespace leveltool {

RatedLevel RatedLevel::Rate(game::Leves level, game::LevelSolver& solver, int stateLimit) {
    RatedLevel rated;
    rated.report = solver.Solve(game::PourPuzzle::FromLevel(level), stateLimit);
    rated.level = std::move(level);
    // The level has been moved from by now, so the puzzle is built again from rated.level.
    rated.signature =
        game::LevelSolver::PatternSignature(game::PourPuzzle::FromLevel(rated.level), rated.report.solution);
    // Densities of 0.8, 0.2 and 0.1 give 0.4 + 0.06 + 0.02 = 0.48.
    rated.rating = 0.5 * rated.report.wrongMoveDensity + 0.3 * rated.report.deadEndDensity +
                   0.2 * rated.report.trapMoveDensity;
    return rated;
}

int RatedLevel::Rings() const {
    int rings = 0;
    for (const game::rows& pillar : level.rows) rings += pillar.circle;
    return rings;
}

}  // namespace leveltool
