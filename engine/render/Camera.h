#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

// A perspective camera looking along its object's +Z (x right, y up). Screen points are virtual
// pixels with the origin at the top left.
class Camera : public Component {
public:
    // Vertical, degrees, on the game's 9:16 screen and on wider ones. On a taller screen the view
    // keeps the width it has at 9:16 and grows in height instead (FieldOfViewOn).
    float fieldOfView = 40.0f;
    float nearClip = 0.3f;
    float farClip = 100.0f;
    glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};

    // Screen point of a world point; nullopt when it is behind the camera.
    std::optional<glm::vec2> WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // Camera-space basis.
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    glm::vec2 ScreenSize() const;
    // The vertical field of view, degrees, on a screen of this size.
    float FieldOfViewOn(glm::vec2 screen) const;
};

}  // namespace engine
