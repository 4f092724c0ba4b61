#pragma once
#include "game/core/TutorialGuide.h"

namespace game {

// Tutorial of level 3, a two-step lesson: the second pillar onto the third, then the fourth onto
// the first; `number` is its step.
// The lesson itself is the level's entry in GuideLesson.
class Level_3Guide : public TutorialGuide {
public:
    Level_3Guide() : TutorialGuide(3) {}
};

}  // namespace game
