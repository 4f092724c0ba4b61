#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

// A box in its object's local space that camera rays can hit.
class BoxCollider : public Component {
public:
    explicit BoxCollider(glm::vec3 center = glm::vec3(0), glm::vec3 size = glm::vec3(1)) : center(center), size(size) {}
    glm::vec3 center;
    glm::vec3 size;

    // Distance along the ray to the box, or nullopt when the ray misses it.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
