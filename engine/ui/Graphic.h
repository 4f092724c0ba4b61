#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Something drawn on the canvas. `raycastTarget` makes it catch pointer events.
class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine
