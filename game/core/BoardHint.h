#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/HintSearch.h"

namespace game {

class GameManager;
class GamePillars;

// A hint kept up to date with a live board: whenever the board's ring counts differ from those the
// last search started from, a new search starts; each call runs at most one slice of it. The
// tutorial guide and the hint button both point their hands through it.
class BoardHint {
public:
    // The board's capacities, targets and ring counts right now (counts in `start`).
    static PourPuzzle Read(const std::vector<engine::Ref<GamePillars>>& board);
    // The place in `board` of the pillar whose rings are lifted, -1 for none (or while a move runs).
    static int LiftedPillar(const GameManager& gm, const std::vector<engine::Ref<GamePillars>>& board);
    // Where a hand showing `move` points while `lifted` is up: the source to lift, then the
    // destination; a different pillar lifted is pointed at, to drop its rings back.
    static int HandPillar(PourMove move, int lifted);

    // Follows `board`: restarts the search when its counts changed, then runs one slice.
    HintSearch::Status Follow(const std::vector<engine::Ref<GamePillars>>& board);
    // Forgets the last search, so the next Follow starts afresh.
    void Reset() { search_ = HintSearch(); }
    const HintSearch& search() const { return search_; }

private:
    HintSearch search_;
};

}  // namespace game
