#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Tutorial of level 1: the hand points at the left pillar, and at the right one while rings are lifted.
// The hand names its pillars by their place on the board (0 is the leftmost).
class Level_1Guide : public engine::Component {
public:
    engine::ObjectRef handImg;
    static constexpr int kPick = 0;  // the pillar to lift
    static constexpr int kDrop = 1;  // the pillar to drop on

    void OnEnable() override;
    void ActionEvent();
    void ReStart();
};

}  // namespace game
