/*
 * Checks the distance at which a ray enters a box collider, over a table of object poses, collider
 * shapes and rays. Each case builds its own scene, places one object with a collider, casts one
 * ray and compares the result. A miss is an empty optional, which differs from a distance of 0,
 * the answer for a ray that starts inside the box.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/BoxCollider.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;

TEST(BoxColliderTest, RayDistanceToBoxInWorldUnits) {
    struct Case {
        const char* name;
        glm::vec3 position, euler, scale;
        glm::vec3 center, size;  // the collider, in the object's local space
        glm::vec3 origin, direction;
        std::optional<float> distance;
    };
    // Distances run to the nearest face along the ray. A unit box at z = 10 is hit at 10 - 0.5 =
    // 9.5, and at 9 when its object is scaled by 2. Moving the centre by -2 gives 10 - 2 - 0.5 =
    // 7.5. Turned by 45 degrees, the box shows a corner half a diagonal ahead, about 0.707, so the
    // hit is near 9.293. The pillar's top is at 1 + 1 = 2, which is 8 below the eye at 10.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 9.5f},
        {"scaled object", {0, 0, 10}, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 9.0f},
        {"offset centre", {0, 0, 10}, {0, 0, 0}, {1, 1, 1}, {0, 0, -2}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 7.5f},
        {"rotated box, corner first", {0, 0, 10}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1},
         10 - std::sqrt(0.5f)},
        {"pillar seen from above", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 2, 1}, {0, 10, 0}, {0, -1, 0}, 8.0f},
        {"miss beside", {3, 0, 10}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, std::nullopt},
        {"behind the origin", {0, 0, -10}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1},
         std::nullopt},
        {"origin inside", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {4, 4, 4}, {0, 0, 0}, {0, 0, 1}, 0.0f},
        {"parallel, outside the slab", {0, 2, 10}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene t;
        GameObject& o = t.scene.CreateObject("box");
        o.localPosition = c.position;
        o.SetLocalEulerAngles(c.euler);
        o.localScale = c.scale;
        auto& box = o.AddComponent<engine::BoxCollider>(c.center, c.size);
        // A unit direction makes the returned distance a length in world units.
        const std::optional<float> d = box.Raycast({c.origin, glm::normalize(c.direction)});
        // Hit or miss must agree first, since the comparison below reads both optionals.
        ASSERT_EQ(d.has_value(), c.distance.has_value());
        if (d) {
            EXPECT_NEAR(*d, *c.distance, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace enginetest
