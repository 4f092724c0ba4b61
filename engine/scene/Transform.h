#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Euler angles in degrees, applied Z first, then X, then Y (the usual game-engine convention), to a
// quaternion and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

// Translation * rotation * scale.
glm::mat4 ComposeTRS(const glm::vec3& t, const glm::quat& r, const glm::vec3& s);

}  // namespace engine
