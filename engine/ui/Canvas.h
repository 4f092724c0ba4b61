#pragma once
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
};

}  // namespace engine
