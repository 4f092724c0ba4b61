/*
 * Turns a pillar's index in the current board into a screen point for taps, and for keys withholds
 * it while UI covers it.
 */
#include "game/scene/BoardPoints.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace game {

std::optional<glm::vec2> PillarScreenPoint(int index) {
    const GameManager* gm = GameManager::instance.Get();
    // The range is checked while the index is still signed, so a negative one cannot wrap into a
    // huge size_t.
    if (!gm || index < 0 || index >= static_cast<int>(gm->pillarsList.size())) return std::nullopt;
    GamePillars* pillar = gm->pillarsList[static_cast<size_t>(index)].Get();
    if (!pillar) return std::nullopt;
    return pillar->scene().events().ScreenPointOf(pillar->gameObject());
}

std::optional<glm::vec2> BoardKeyPoint(int index) {
    const std::optional<glm::vec2> point = PillarScreenPoint(index);
    const GameManager* gm = GameManager::instance.Get();
    if (!point || !gm) return std::nullopt;
    // A UI hit at the point means a tap would not reach the pillar.
    if (gm->scene().events().RaycastUI(*point)) return std::nullopt;
    return point;
}

}  // namespace game
