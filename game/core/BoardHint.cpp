/*
 * Resolves a move and the current lift to the pillar a hand should point at, and advances the hint
 * search slice by slice.
 */
#include "game/core/BoardHint.h"

namespace game {

int BoardHint::HandPillar(PourMove move, int lifted) {
    if (lifted < 0) return move.from;
    return lifted == move.from ? move.to : lifted;
}

HintSearch::Status BoardHint::Follow(const BoardModel& board) {
    if (search_.status() == HintSearch::Status::Idle || search_.from() != board.rings())
        search_.Begin(PourPuzzle::FromBoard(board), board.rings());
    return search_.Step();
}

}  // namespace game
