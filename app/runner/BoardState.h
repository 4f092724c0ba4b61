#pragma once
#include "game/core/LevelSolver.h"

namespace game {
class GameManager;
}

namespace runner {

// The board in play, as the game's board model sees it, as a puzzle for the solver (capacities,
// targets, ring counts).
game::PourPuzzle BoardPuzzle(const game::GameManager& gm);
// True when the board in play takes taps: it has pillars and none of them is locked.
bool BoardAccepting(const game::GameManager& gm);

}  // namespace runner
