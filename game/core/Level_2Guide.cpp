/*
 * Enabling starts the hand's pulse and puts it on kPick; ActionEvent moves it to kDrop, ReStart
 * back.
 */
#include "game/core/Level_2Guide.h"

#include "game/core/GuideHand.h"

namespace game {

void Level_2Guide::OnEnable() {
    GuideHand::StartPulse(*this, handImg);
    ReStart();
}
void Level_2Guide::ActionEvent() { GuideHand::PointAt(handImg, kDrop); }
void Level_2Guide::ReStart() { GuideHand::PointAt(handImg, kPick); }

}  // namespace game
