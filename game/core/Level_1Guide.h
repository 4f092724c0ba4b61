#pragma once
#include "game/core/TutorialGuide.h"

namespace game {

// Tutorial of level 1: left pillar onto the right one.
// The lesson itself is the level's entry in GuideLesson.
class Level_1Guide : public TutorialGuide {
public:
    Level_1Guide() : TutorialGuide(1) {}
};

}  // namespace game
