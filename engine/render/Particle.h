#pragma once
#include <glm/glm.hpp>

namespace engine {

// One piece of confetti as it is drawn at one moment: a small spinning square.
struct Particle {
    glm::vec3 position;
    glm::vec4 color;
    float angle;  // spin, radians
    float size;
    bool operator==(const Particle&) const = default;
};

}  // namespace engine
