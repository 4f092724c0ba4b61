#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {
class Component;
}

namespace game {

// What the three tutorial guides share: the hand's endless pulse (started at each showing) and
// placing the hand.
struct GuideHand {
    static void StartPulse(engine::Component& guide, const engine::ObjectRef& hand);
    static void Place(const engine::ObjectRef& hand, const glm::vec3& position);
};

}  // namespace game
