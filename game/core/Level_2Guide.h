#pragma once
#include "game/core/TutorialGuide.h"

namespace game {

// Tutorial of level 2: the rightmost pillar onto the leftmost.
// The lesson itself is the level's entry in GuideLesson.
class Level_2Guide : public TutorialGuide {
public:
    Level_2Guide() : TutorialGuide(2) {}
};

}  // namespace game
