/*
 * Judges the board in play against a snapshot taken when watching began. Watch stores the pillar
 * references and the ring total, and Check compares the present board with them, adding one
 * message per broken rule. The snapshot also identifies the board: once the manager's pillar list
 * differs from it, Check passes without judging until Watch is called again. Rules that a move may
 * break for a while are applied only while the board accepts taps.
 */
#include "app/soak/BoardInvariants.h"

#include "app/runner/BoardState.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace soak {

namespace {
constexpr float kBaseTolerance = 1e-3f;  // ring heights are sums of 0.35 steps, with float error
}

// Pillars that no longer resolve count as zero rings, so losing one that held rings also shows up
// as rings not conserved.
int BoardInvariants::RingsOnBoard(const game::GameManager& gm) {
    int rings = 0;
    for (const auto& ref : gm.pillarsList)
        if (const game::GamePillars* pillar = ref.Get()) rings += pillar->RingCount();
    return rings;
}

void BoardInvariants::Watch(const game::GameManager& gm) {
    pillars_ = gm.pillarsList;
    rings_ = RingsOnBoard(gm);
}

// The emptiness test matters before the first Watch: two empty lists would compare equal and count
// as a watched board.
bool BoardInvariants::Watching(const game::GameManager& gm) const { return !pillars_.empty() && gm.pillarsList == pillars_; }

bool BoardInvariants::Check(const game::GameManager& gm, std::vector<std::string>& broken) const {
    if (!Watching(gm)) return true;
    // The caller's list may already hold messages, so the result depends on growth during this
    // call, not on the list being empty.
    const size_t before = broken.size();
    const int rings = RingsOnBoard(gm);
    if (rings != rings_)
        broken.push_back("rings not conserved: " + std::to_string(rings) + " on the board, " + std::to_string(rings_) +
                         " at its start");
    const bool atRest = runner::BoardAccepting(gm);
    for (size_t i = 0; i < gm.pillarsList.size(); ++i) {
        const game::GamePillars* pillar = gm.pillarsList[i].Get();
        // Each missing link is reported and the pillar skipped, since the checks below dereference
        // both pillar and holder.
        if (!pillar) {
            broken.push_back("pillar " + std::to_string(i) + " is gone from the board in play");
            continue;
        }
        const engine::GameObject* holder = pillar->childParent.Get();
        if (!holder) {
            broken.push_back("pillar " + std::to_string(i) + " has no ring holder");
            continue;
        }
        if (atRest && gm.Board().Rings(static_cast<int>(i)) != holder->childCount())
            broken.push_back("pillar " + std::to_string(i) + ": the board model counts " +
                             std::to_string(gm.Board().Rings(static_cast<int>(i))) + " rings, the holder has " +
                             std::to_string(holder->childCount()));
        if (atRest) {
            // Sizes are compared first, which keeps the indexing of childList in range: with 3
            // listed rings and 4 children the loop never runs.
            bool same = static_cast<int>(pillar->childList.size()) == holder->childCount();
            for (int c = 0; same && c < holder->childCount(); ++c)
                same = pillar->childList[static_cast<size_t>(c)].Get() == holder->GetChild(c);
            if (!same)
                broken.push_back("pillar " + std::to_string(i) + ": ring list (" +
                                 std::to_string(pillar->childList.size()) + ") is not the holder's " +
                                 std::to_string(holder->childCount()) + " children");
        }
        // Heights are checked during moves too. A ring at -0.0005 is within the tolerance, one at
        // -0.35 is reported.
        for (int c = 0; c < holder->childCount(); ++c) {
            const float y = holder->GetChild(c)->localPosition.y;
            if (y < -kBaseTolerance)
                broken.push_back("pillar " + std::to_string(i) + ": ring " + std::to_string(c) + " at height " +
                                 std::to_string(y) + ", below the base");
        }
    }
    return broken.size() == before;
}

}  // namespace soak
