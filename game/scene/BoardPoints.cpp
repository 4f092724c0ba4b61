#include "game/scene/BoardPoints.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace game {

std::optional<glm::vec2> PillarScreenPoint(int index) {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm || index < 0 || index >= static_cast<int>(gm->pillarsList.size())) return std::nullopt;
    GamePillars* pillar = gm->pillarsList[static_cast<size_t>(index)].Get();
    if (!pillar) return std::nullopt;
    return pillar->scene().events().ScreenPointOf(pillar->gameObject());
}

}  // namespace game
