/*
 * Keeps the fingertip of a hand image on a pillar or on an interface object. The static calls find
 * the GuideHand on the given hand object, store the target and place the hand at once; Update then
 * repeats Place every frame. A live button wins over the pillar index, so PointAt resets the
 * button and PointAtButton sets the pillar to -1. Place finds the canvas point and PutFingertipAt
 * turns it into a local position.
 */
#include "game/core/GuideHand.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/art/SpriteArt.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace game {

// The x offset is a fixed distance, while y scales with the image height: if kFingertipBelowTop
// were 0.2, an image 100 high would give y = 30, above the centre.
glm::vec2 GuideHand::FingertipOffset(glm::vec2 imageSize) {
    return {-SpriteArt::kFingertipLeftOfCentre, imageSize.y * (0.5f - SpriteArt::kFingertipBelowTop)};
}

// Returns a reference to the manager's own list, so ask again each time: the answer switches when
// a slide starts or ends.
const std::vector<engine::Ref<GamePillars>>& GuideHand::TaughtBoard() {
    static const std::vector<engine::Ref<GamePillars>> kNone;
    const GameManager* gm = GameManager::instance.Get();
    if (!gm) return kNone;
    return gm->BoardSliding() ? gm->tempList : gm->pillarsList;
}

void GuideHand::StartPulse(engine::Component& guide, const engine::ObjectRef& hand) {
    engine::GameObject* h = hand.Get();
    if (!h) return;
    // Each showing starts the pulse afresh from rest; the loop ends by itself once the guide is hidden.
    engine::TweenManager& tweens = guide.scene().tweens();
    // The old endless loop must go before the scale is reset, or it would keep writing the scale
    // beside the new one.
    tweens.KillTarget(*h);
    h->localScale = glm::vec3(1);
    tweens.Scale(*h, glm::vec3(1.1f), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

void GuideHand::PointAt(const engine::ObjectRef& hand, int pillar) {
    engine::GameObject* h = hand.Get();
    GuideHand* self = h ? h->GetComponent<GuideHand>() : nullptr;
    if (!self) return;
    self->pillar = pillar;
    self->button.Reset();
    self->Place();
}

void GuideHand::PointAtButton(const engine::ObjectRef& hand, const engine::ObjectRef& button) {
    engine::GameObject* h = hand.Get();
    GuideHand* self = h ? h->GetComponent<GuideHand>() : nullptr;
    if (!self) return;
    self->pillar = -1;
    self->button = button;
    self->Place();
}

// The index comes back as stored, without a check against the board's size.
int GuideHand::PillarOf(const engine::ObjectRef& hand) {
    engine::GameObject* h = hand.Get();
    const GuideHand* self = h ? h->GetComponent<GuideHand>() : nullptr;
    return self && !self->button ? self->pillar : -1;
}

void GuideHand::Update() { Place(); }

void GuideHand::Place() {
    if (engine::GameObject* target = button.Get()) {
        if (const auto* targetRect = target->GetComponent<engine::RectTransform>())
            PutFingertipAt(targetRect->CanvasCenter());
        return;
    }
    const std::vector<engine::Ref<GamePillars>>& board = TaughtBoard();
    // Checked on each call because the taught board can change under a stored index; a bad index
    // leaves the hand where it is.
    if (pillar < 0 || pillar >= static_cast<int>(board.size())) return;
    GamePillars* target = board[static_cast<size_t>(pillar)].Get();
    if (!target) return;
    const engine::EventSystem& events = scene().events();
    const std::optional<glm::vec2> tap = events.ScreenPointOf(target->gameObject());
    if (tap) PutFingertipAt(events.ScreenToCanvas(*tap));
}

// Works back from the fingertip to the image centre. Canvas point (300, 200), offset (-10, 30) and
// parent centre (250, 150) give a local position of (60, 20).
void GuideHand::PutFingertipAt(glm::vec2 canvasPoint) {
    engine::GameObject& hand = gameObject();
    engine::GameObject* parent = hand.parent();
    auto* rect = hand.GetComponent<engine::RectTransform>();
    auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    // The hand's parent fills the canvas from its centre, so the local position is the canvas point
    // taken from the parent's centre.
    const glm::vec2 centre = canvasPoint - FingertipOffset(rect->size) - parentRect->CanvasCenter();
    const glm::vec3 local(centre, hand.localPosition.z);
    // Runs every frame, so the position is written only when it differs.
    if (local != hand.localPosition) hand.localPosition = local;
}

}  // namespace game
