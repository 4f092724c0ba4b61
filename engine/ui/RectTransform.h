#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The rectangle of a UI element, in canvas reference units (the canvas is 1080 x 1920, x right, y up,
// origin at its centre). The element's own position is its object's local position (relative to the
// parent element's centre); `size` is its width and height before scaling; `pivot` (0..1) is the
// point of the rectangle that sits at that position.
class RectTransform : public Component {
public:
    explicit RectTransform(glm::vec2 size = {100, 100}, glm::vec2 pivot = {0.5f, 0.5f}) : size(size), pivot(pivot) {}
    glm::vec2 size;
    glm::vec2 pivot;

    // The rectangle in canvas units: min corner and max corner (y up).
    glm::vec4 CanvasRect() const;
    // The rectangle's centre in canvas units.
    glm::vec2 CanvasCenter() const;
    bool Contains(glm::vec2 canvasPoint) const;
};

}  // namespace engine
