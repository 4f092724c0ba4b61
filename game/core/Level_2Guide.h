#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Tutorial of level 2: from the rightmost pillar to the leftmost.
class Level_2Guide : public engine::Component {
public:
    engine::ObjectRef handImg;
    static constexpr glm::vec3 kPick{298, -225, 0};
    static constexpr glm::vec3 kDrop{-215, -225, 0};

    void OnEnable() override;
    void ActionEvent();
    void ReStart();
};

}  // namespace game
