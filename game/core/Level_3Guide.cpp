#include "game/core/Level_3Guide.h"

#include "game/core/GuideHand.h"

namespace game {

void Level_3Guide::OnEnable() {
    GuideHand::StartPulse(*this, handImg);
    number = 0;
    ReStart();
}

std::optional<glm::vec3> Level_3Guide::PickPosition(int number) {
    switch (number) {
        case 0: return glm::vec3(-84, -225, 0);
        case 1: return glm::vec3(369, -225, 0);
        default: return std::nullopt;
    }
}

std::optional<glm::vec3> Level_3Guide::DropPosition(int number) {
    switch (number) {
        case 0: return glm::vec3(149, -225, 0);
        case 1: return glm::vec3(369, -225, 0);
        case 2: return glm::vec3(-300, -225, 0);
        default: return std::nullopt;
    }
}

void Level_3Guide::MoveHand(const std::optional<glm::vec3>& position) {
    if (position) GuideHand::Place(handImg, *position);
}

void Level_3Guide::ActionEvent(int) { MoveHand(DropPosition(number)); }
void Level_3Guide::ReStart(int) { MoveHand(PickPosition(number)); }

}  // namespace game
