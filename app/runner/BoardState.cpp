/*
 * Reads the board in play for the runner: as a puzzle for the solver, and as a yes or no on taking
 * taps.
 */
#include "app/runner/BoardState.h"

#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace runner {

game::PourPuzzle BoardPuzzle(const game::GameManager& gm) { return game::PourPuzzle::FromBoard(gm.Board()); }

bool BoardAccepting(const game::GameManager& gm) {
    // isStaet must be true on each pillar for the board to take taps.
    for (const auto& ref : gm.pillarsList)
        if (ref && !ref->isStaet) return false;
    return !gm.pillarsList.empty();
}

}  // namespace runner
