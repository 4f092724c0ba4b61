/*
 * Plans one soft blob for each caster box, by arithmetic alone. The blob lies on the highest
 * receiver under the caster's centre, or else on a floor at the lowest caster's underside, and the
 * gap down to that surface sets its size and strength.
 */
#include "platform/gl/ContactShadows.h"

#include <algorithm>
#include <limits>

namespace platform::gl {

std::vector<ContactShadows::Blob> ContactShadows::Plan(const std::vector<Box>& casters,
                                                       const std::vector<Box>& receivers) {
    std::vector<Blob> blobs;
    if (casters.empty()) return blobs;
    float floor = std::numeric_limits<float>::max();
    for (const Box& c : casters) floor = std::min(floor, c.min.y);
    constexpr float kTouch = 0.02f;  // a receiver may reach this far into its caster and still hold it
    for (const Box& c : casters) {
        const glm::vec3 centre = (c.min + c.max) / 2.0f;
        float surface = floor;
        bool onFloor = true;
        for (const Box& r : receivers) {
            const bool under = centre.x >= r.min.x && centre.x <= r.max.x && centre.z >= r.min.z && centre.z <= r.max.z;
            // Starting from the floor, only a higher top can win, so the order of the receivers
            // does not matter.
            if (under && r.max.y <= c.min.y + kTouch && r.max.y > surface) {
                surface = r.max.y;
                onFloor = false;
            }
        }
        const float gap = std::max(0.0f, c.min.y - surface);
        const glm::vec2 footprint = glm::vec2(c.max.x - c.min.x, c.max.z - c.min.z) / 2.0f;
        if (footprint.x <= 0 || footprint.y <= 0) continue;
        // Height widens and fades the blob: a gap of 0.5 adds 0.175 to the spread and divides the
        // alpha by 1.8.
        const float spread = (onFloor ? kFloorSpread : kSpread) + 0.35f * gap;
        blobs.push_back({{centre.x, surface + kLift, centre.z}, footprint * spread, kMaxAlpha / (1.0f + 1.6f * gap)});
    }
    return blobs;
}

}  // namespace platform::gl
