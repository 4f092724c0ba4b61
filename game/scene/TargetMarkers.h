#pragma once
#include "engine/scene/Component.h"

namespace game {

// On a pillar: shows the target markers its target paints ("Common_1" up to the target) and the
// plate they stand on, and hides every other marker, so a marker on the board always means a ring
// wanted. A pillar without a target shows neither plate nor markers; its count badge tells its
// capacity. The pillar's template starts with all of them hidden, so no frame shows markers that
// are not wanted.
class TargetMarkers : public engine::Component {
public:
    void Update() override;

private:
    int shown_ = -1;  // the target the markers were last shown for
};

}  // namespace game
