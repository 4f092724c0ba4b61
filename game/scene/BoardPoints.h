#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace game {

// The screen point (virtual pixels, origin top left) at which a tap reaches pillar `index` of the
// board in play; nullopt when there is no such pillar.
std::optional<glm::vec2> PillarScreenPoint(int index);

// Where a board key (1 to 9) taps pillar `index`: its screen point, but only while a tap there
// reaches the board. With a panel up (victory, shop, settings, start screen) or a button over the
// pillar, nullopt, so the key never presses whatever covers the board.
std::optional<glm::vec2> BoardKeyPoint(int index);

}  // namespace game
