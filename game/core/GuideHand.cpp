#include "game/core/GuideHand.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void GuideHand::StartPulse(engine::Component& guide, const engine::ObjectRef& hand) {
    if (engine::GameObject* h = hand.Get())
        guide.scene().tweens().Scale(*h, glm::vec3(1.1f), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void GuideHand::Place(const engine::ObjectRef& hand, const glm::vec3& position) {
    if (engine::GameObject* h = hand.Get()) h->localPosition = position;
}

}  // namespace game
