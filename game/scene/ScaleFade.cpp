/*
 * Drives the alpha and tap blocking of its own object's Image from another panel's x scale, every
 * update.
 */
#include "game/scene/ScaleFade.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void ScaleFade::Update() {
    const engine::GameObject* shown = panel.Get();
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!shown || !image) return;
    const float k = std::clamp(shown->localScale.x, 0.0f, 1.0f);
    const glm::vec4 faded(color.r, color.g, color.b, color.a * k);
    if (image->color != faded) image->color = faded;
    // A panel resting at scale 0 can still be active, so activity alone would keep swallowing
    // taps.
    const bool blocks = shown->activeInHierarchy() && k > 0.01f;
    if (image->raycastTarget != blocks) image->raycastTarget = blocks;
}

}  // namespace game
