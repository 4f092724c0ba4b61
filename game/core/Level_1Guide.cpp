/*
 * Moves the tutorial hand between two fixed pillars; enabling starts its pulse, then sets the pick
 * position.
 */
#include "game/core/Level_1Guide.h"

#include "game/core/GuideHand.h"

namespace game {

void Level_1Guide::OnEnable() {
    GuideHand::StartPulse(*this, handImg);
    ReStart();
}
void Level_1Guide::ActionEvent() { GuideHand::PointAt(handImg, kDrop); }
void Level_1Guide::ReStart() { GuideHand::PointAt(handImg, kPick); }

}  // namespace game
