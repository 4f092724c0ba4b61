#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace platform::gl {

// Plans the soft contact shadows of a board: a dark blob under each caster, lying on the highest
// surface below it (a receiver's top whose footprint holds the caster's centre), or on the floor
// under the lowest caster when nothing is below. A blob fades and spreads as its caster rises, so a
// lifted ring leaves a faint wide shadow and a seated one a dark tight one.
class ContactShadows {
public:
    struct Box {
        glm::vec3 min, max;  // world-space bounds
    };
    struct Blob {
        glm::vec3 center;    // on the receiving surface
        glm::vec2 halfSize;  // along world X and Z
        float alpha;
    };
    static std::vector<Blob> Plan(const std::vector<Box>& casters, const std::vector<Box>& receivers);

    static constexpr float kLift = 0.004f;       // blobs float this far above their surface
    static constexpr float kMaxAlpha = 0.5f;
    static constexpr float kSpread = 1.25f;      // blob size over the caster's footprint, when seated
    static constexpr float kFloorSpread = 1.5f;  // the same on the floor, where a wider shadow grounds the board
};

}  // namespace platform::gl
