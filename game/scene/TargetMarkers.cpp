/*
 * Polls the pillar's target and switches the plate and markers again only when it changes.
 */
#include "game/scene/TargetMarkers.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/GamePillars.h"

namespace game {

void TargetMarkers::Update() {
    const GamePillars* pillar = gameObject().GetComponent<GamePillars>();
    if (!pillar || pillar->resultPillars == shown_) return;
    shown_ = pillar->resultPillars;
    if (engine::GameObject* plate = gameObject().Find("MarkerPlate")) plate->SetActive(shown_ > 0);
    // Names must run from 1 without a gap: the first one missing ends the search, leaving later
    // markers untouched.
    for (int k = 1;; ++k) {
        engine::GameObject* marker = gameObject().Find("Common_" + std::to_string(k));
        if (!marker) break;
        marker->SetActive(k <= shown_);
    }
}

}  // namespace game
