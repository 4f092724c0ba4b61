#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace game {

// The screen point (virtual pixels, origin top left) at which a tap reaches pillar `index` of the
// board in play; nullopt when there is no such pillar.
std::optional<glm::vec2> PillarScreenPoint(int index);

}  // namespace game
