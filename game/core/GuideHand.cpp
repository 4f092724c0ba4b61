#include "game/core/GuideHand.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void GuideHand::StartPulse(engine::Component& guide, const engine::ObjectRef& hand) {
    engine::GameObject* h = hand.Get();
    if (!h) return;
    // Each showing starts the pulse afresh from rest; the loop ends by itself once the guide is hidden.
    engine::TweenManager& tweens = guide.scene().tweens();
    tweens.KillTarget(*h);
    h->localScale = glm::vec3(1);
    tweens.Scale(*h, glm::vec3(1.1f), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void GuideHand::Place(const engine::ObjectRef& hand, const glm::vec3& position) {
    if (engine::GameObject* h = hand.Get()) h->localPosition = position;
}

}  // namespace game
