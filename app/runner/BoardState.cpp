/*
 * Turns the live pillar list into solver input and tells whether that list takes taps.
 */
#include "app/runner/BoardState.h"

#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace runner {

game::PourPuzzle BoardPuzzle(const game::GameManager& gm) {
    game::PourPuzzle puzzle;
    for (const auto& ref : gm.pillarsList) {
        const game::GamePillars* p = ref.Get();
        // Dead references are skipped, so puzzle indices count live pillars only.
        if (!p) continue;
        puzzle.capacity.push_back(p->maxPillars);
        puzzle.target.push_back(p->resultPillars);
        puzzle.start.push_back(p->RingCount());
    }
    return puzzle;
}

bool BoardAccepting(const game::GameManager& gm) {
    for (const auto& ref : gm.pillarsList)
        if (ref && !ref->isStaet) return false;
    // An empty list passes the loop, yet counts as not accepting.
    return !gm.pillarsList.empty();
}

}  // namespace runner
