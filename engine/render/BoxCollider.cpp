/*
 * Tests a world-space ray against the box by moving the ray into the object's local space, where
 * the box is axis-aligned, and narrowing the hit interval axis by axis.
 */
#include "engine/render/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"

namespace engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
    const glm::mat4 toLocal = glm::inverse(gameObject().localToWorld());
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
    // The w of 0 keeps translation out of the direction. It is not normalized again, so one ray
    // parameter fits both spaces.
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
    const glm::vec3 lo = center - size / 2.0f, hi = center + size / 2.0f;
    // Starting at 0 rejects boxes behind the origin and gives distance 0 from inside the box.
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by about zero; it can hit only if it
        // starts between them.
        if (std::abs(d[i]) < 1e-8f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box once it has entered every slab and left none. From z = -5
        // along +Z, a unit box at the origin gives 4.5 to 5.5, so the hit is at 4.5.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // Distance in world units: the local parameter scales with the transformed direction's length.
    const glm::vec3 hitLocal = o + d * tmin;
    const glm::vec3 hitWorld = glm::vec3(gameObject().localToWorld() * glm::vec4(hitLocal, 1));
    return glm::length(hitWorld - ray.origin);
}

}  // namespace engine
