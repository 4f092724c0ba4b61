#include "game/core/Level_3Guide.h"

#include "game/core/GuideHand.h"

namespace game {

void Level_3Guide::OnEnable() {
    GuideHand::StartPulse(*this, handImg);
    number = 0;
    ReStart();
}

// First lesson: the second pillar onto the third. After it the hand already waits on the fourth
// pillar (a lift then moves it to the first), and stays there when the lift is dropped back.
std::optional<int> Level_3Guide::PickPillar(int number) {
    switch (number) {
        case 0: return 1;
        case 1: return 3;
        default: return std::nullopt;
    }
}

std::optional<int> Level_3Guide::DropPillar(int number) {
    switch (number) {
        case 0: return 2;
        case 1: return 3;
        case 2: return 0;
        default: return std::nullopt;
    }
}

void Level_3Guide::MoveHand(const std::optional<int>& pillar) {
    if (pillar) GuideHand::PointAt(handImg, *pillar);
}

void Level_3Guide::ActionEvent(int) { MoveHand(DropPillar(number)); }
void Level_3Guide::ReStart(int) { MoveHand(PickPillar(number)); }

}  // namespace game
