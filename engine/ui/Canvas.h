#pragma once
#include <algorithm>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Marks the root of a UI tree. Its object stands at the origin with scale 1, so its descendants'
// world positions are canvas units from the screen centre. Canvases draw over the 3D scene in
// `sortingOrder` (higher on top); within one canvas later siblings draw over earlier ones.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    // Screen pixels per canvas unit: the whole 1080 x 1920 canvas fits the screen, centred (the
    // height sets the scale on 9:16 and wider screens, the width on taller ones).
    static float PixelsPerUnit(glm::vec2 screen) {
        return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
    }
};

}  // namespace engine
