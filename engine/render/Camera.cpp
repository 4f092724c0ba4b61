/*
 * Projects world points to the screen and turns screen points back into rays, both through the
 * same FieldOfViewOn angle and the object's axes, so a ray through a projected point leads back to
 * it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec3 Camera::Forward() const { return glm::normalize(gameObject().rotation() * glm::vec3(0, 0, 1)); }
glm::vec3 Camera::Up() const { return glm::normalize(gameObject().rotation() * glm::vec3(0, 1, 0)); }
glm::vec3 Camera::Right() const { return glm::normalize(gameObject().rotation() * glm::vec3(1, 0, 0)); }
glm::vec2 Camera::ScreenSize() const { return scene().screenSize(); }

float Camera::FieldOfViewOn(glm::vec2 screen) const {
    const float reference = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
    const float aspect = screen.x / std::max(screen.y, 1.0f);
    if (aspect >= reference) return fieldOfView;
    // Scaling the half-angle tangent keeps the horizontal extent: 40 degrees on a 9:20 screen
    // gives 0.364 * 0.5625 / 0.45 = 0.455, about 48.9 degrees.
    const float t = std::tan(glm::radians(fieldOfView) / 2) * reference / aspect;
    return glm::degrees(2 * std::atan(t));
}

std::optional<glm::vec2> Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 d = world - gameObject().position();
    const float zc = glm::dot(d, Forward());
    // The small positive cutoff also keeps the divisions by zc below away from zero.
    if (zc <= 1e-5f) return std::nullopt;
    const glm::vec2 size = ScreenSize();
    const float t = std::tan(glm::radians(FieldOfViewOn(size)) / 2);
    const float aspect = size.x / size.y;
    const float nx = glm::dot(d, Right()) / (zc * t * aspect);
    const float ny = glm::dot(d, Up()) / (zc * t);
    return glm::vec2((nx + 1) / 2 * size.x, (1 - ny) / 2 * size.y);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 size = ScreenSize();
    const float t = std::tan(glm::radians(FieldOfViewOn(size)) / 2);
    const float aspect = size.x / size.y;
    const float nx = screen.x / size.x * 2 - 1;
    const float ny = 1 - screen.y / size.y * 2;
    // Before normalizing, dir has a forward part of 1, so the sideways offsets are nx and ny times
    // the view's half-extents at that depth.
    const glm::vec3 dir = Forward() + Right() * (nx * t * aspect) + Up() * (ny * t);
    return {gameObject().position(), glm::normalize(dir)};
}

}  // namespace engine
