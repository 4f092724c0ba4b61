#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Particle.h"
#include "engine/scene/Component.h"

namespace engine {

// A one-shot burst of confetti drawn at its object's world position. Particles follow closed-form
// paths from the moment the burst woke (so drawing needs no per-frame simulation, and a headless run
// costs nothing).
class ParticleBurst : public Component {
public:
    int count = 60;
    float speed = 3.0f;      // initial speed, world units per second
    float gravity = 4.0f;    // downward acceleration
    float lifetime = 2.5f;   // seconds until a particle has faded out
    float size = 0.09f;      // world units
    uint32_t seed = 1;
    std::vector<glm::vec4> colors{{1, 0.4f, 0.4f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.8f, 1, 1}, {0.6f, 1, 0.5f, 1}};
    double startTime = 0;  // scene time of Awake

    void Awake() override;

    using Particle = engine::Particle;
    // The particles at scene time `now` (none once every particle has faded).
    std::vector<Particle> ParticlesAt(double now) const;
};

}  // namespace engine
