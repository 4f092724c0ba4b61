#pragma once
#include "game/core/BoardModel.h"
#include "game/core/HintSearch.h"

namespace game {

// A hint kept up to date with the board in play (its model): whenever the board's ring counts
// differ from those the last search started from, a new search starts; each call runs at most one
// slice of it. The tutorial guide and the hint button both point their hands through it.
class BoardHint {
public:
    // The lifted pillar of the board, -1 for none (nothing lifted, or a move has begun).
    static int LiftedPillar(const BoardModel& board) { return board.lifted().value_or(-1); }
    // Where a hand showing `move` points while `lifted` is up: the source to lift, then the
    // destination; a different pillar lifted is pointed at, to drop its rings back.
    static int HandPillar(PourMove move, int lifted);

    // Follows `board`: restarts the search when its counts changed, then runs one slice.
    HintSearch::Status Follow(const BoardModel& board);
    // Forgets the last search, so the next Follow starts afresh.
    void Reset() { search_ = HintSearch(); }
    const HintSearch& search() const { return search_; }

private:
    HintSearch search_;
};

}  // namespace game
