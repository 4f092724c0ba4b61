#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Tutorial of level 1: the hand points at the left pillar, and at the right one while rings are lifted.
class Level_1Guide : public engine::Component {
public:
    engine::ObjectRef handImg;
    static constexpr glm::vec3 kPick{-98, -225, 0};
    static constexpr glm::vec3 kDrop{165, -225, 0};

    void OnEnable() override;
    void ActionEvent();
    void ReStart();
};

}  // namespace game
