#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Tutorial of level 2: from the rightmost pillar to the leftmost.
// The hand names its pillars by their place on the board (0 is the leftmost).
class Level_2Guide : public engine::Component {
public:
    engine::ObjectRef handImg;
    static constexpr int kPick = 2;  // the pillar to lift
    static constexpr int kDrop = 0;  // the pillar to drop on

    void OnEnable() override;
    void ActionEvent();
    void ReStart();
};

}  // namespace game
