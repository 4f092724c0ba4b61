/*
 * Moves the board camera when the manager's pillar list changes. Update compares that list with
 * the one last framed, Describe reduces the pillars to plain numbers, and BoardFrame::Fit turns
 * these into a position.
 */
#include "game/scene/BoardFraming.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace game {

std::vector<FramedPillar> BoardFraming::Describe(const std::vector<engine::Ref<GamePillars>>& board) {
    std::vector<FramedPillar> pillars;
    // Any pillar might gather every ring, so each gets the board's total: 3, 3 and 2 rings give 8
    // for all three.
    int rings = 0;
    for (const auto& ref : board)
        if (const GamePillars* pillar = ref.Get()) rings += pillar->RingCount();
    for (const auto& ref : board) {
        GamePillars* pillar = ref.Get();
        if (!pillar) continue;
        const engine::GameObject& o = pillar->gameObject();
        pillars.push_back({o.localPosition, o.localEulerAngles().x, pillar->maxPillars, pillar->resultPillars, rings});
    }
    return pillars;
}

CameraPose BoardFraming::PoseFor(const std::vector<engine::Ref<GamePillars>>& board) {
    return BoardFrame::Fit(Describe(board));
}

void BoardFraming::Update() {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm || gm->pillarsList.empty() || gm->pillarsList == framed_) return;
    // Remembered before moving, so a board starts one glide, not one per frame.
    framed_ = gm->pillarsList;
    const CameraPose pose = PoseFor(framed_);
    engine::GameObject& camera = gameObject();
    // The first board has no earlier view to glide from, so the camera jumps there.
    if (!placed_) {
        camera.localPosition = pose.position;
        placed_ = true;
    } else {
        scene().tweens().LocalMove(camera, pose.position, kGlide);
    }
}

}  // namespace game
