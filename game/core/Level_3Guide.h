#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Tutorial of level 3, a two-step lesson: second pillar onto the third, then the fourth onto the
// first. `number` is the step: 0 at activation, 1 after the first move, 2 after the next lift,
// 3 after the second move.
class Level_3Guide : public engine::Component {
public:
    engine::ObjectRef handImg;
    int number = 0;

    void OnEnable() override;
    void ActionEvent(int index = 0);
    void ReStart(int index = 0);

    // The pillar the hand goes to (its place on the board, 0 the leftmost), by step; nullopt: it stays.
    static std::optional<int> PickPillar(int number);
    static std::optional<int> DropPillar(int number);

private:
    void MoveHand(const std::optional<int>& pillar);
};

}  // namespace game
