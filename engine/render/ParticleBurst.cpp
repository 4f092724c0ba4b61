/*
 * Computes a burst's confetti as a function of time: Awake records the start, and ParticlesAt
 * derives each particle from the seed, its index and its age. No particle is stored between calls,
 * so the same inputs give the same list.
 */
#include "engine/render/ParticleBurst.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Small deterministic hash to spread particles without a generator per burst.
float Hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace

void ParticleBurst::Awake() { startTime = scene().time(); }

std::vector<ParticleBurst::Particle> ParticleBurst::ParticlesAt(double now) const {
    std::vector<Particle> out;
    const float t = static_cast<float>(now - startTime);
    if (t < 0 || t > lifetime || colors.empty()) return out;
    const glm::vec3 origin = gameObject().position();
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each particle draws five hashes, from k to k + 4; the large index stride keeps the keys
        // of neighbouring particles apart.
        const uint32_t k = seed * 7919u + static_cast<uint32_t>(i) * 104729u;
        const float theta = Hash01(k) * 6.2831853f;
        const float up = 0.35f + Hash01(k + 1) * 0.65f;
        const float v = speed * (0.5f + Hash01(k + 2));
        // up stays between 0.35 and 1, so the vector is never zero and normalize is defined.
        const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(theta) * (1 - up), up, std::sin(theta) * (1 - up) * 0.4f));
        glm::vec3 p = origin + dir * v * t;
        p.y -= 0.5f * gravity * t * t;
        const float fade = 1.0f - t / lifetime;
        glm::vec4 c = colors[static_cast<size_t>(i) % colors.size()];
        c.a *= fade;
        out.push_back({p, c, t * (3 + Hash01(k + 3) * 6), size * (0.7f + Hash01(k + 4) * 0.6f)});
    }
    return out;
}

}  // namespace engine
