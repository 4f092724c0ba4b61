#include "game/core/BoardHint.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace game {

PourPuzzle BoardHint::Read(const std::vector<engine::Ref<GamePillars>>& board) {
    PourPuzzle puzzle;
    for (const auto& ref : board) {
        const GamePillars* pillar = ref.Get();
        puzzle.capacity.push_back(pillar ? pillar->maxPillars : 0);
        puzzle.target.push_back(pillar ? pillar->resultPillars : 0);
        puzzle.start.push_back(pillar ? pillar->RingCount() : 0);
    }
    return puzzle;
}

int BoardHint::LiftedPillar(const GameManager& gm, const std::vector<engine::Ref<GamePillars>>& board) {
    const engine::GameObject* lifted = gm.currentObj.Get();
    if (!lifted || gm.targetObj) return -1;
    for (size_t i = 0; i < board.size(); ++i)
        if (board[i] && &board[i]->gameObject() == lifted) return static_cast<int>(i);
    return -1;
}

int BoardHint::HandPillar(PourMove move, int lifted) {
    if (lifted < 0) return move.from;
    return lifted == move.from ? move.to : lifted;
}

HintSearch::Status BoardHint::Follow(const std::vector<engine::Ref<GamePillars>>& board) {
    const PourPuzzle now = Read(board);
    if (search_.status() == HintSearch::Status::Idle || search_.from() != now.start) search_.Begin(now, now.start);
    return search_.Step();
}

}  // namespace game
