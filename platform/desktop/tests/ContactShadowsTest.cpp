// Contact shadows land on the surface under each caster: a seated ring on the ring below, a pillar on
// the floor, a lifted ring faint and wide.
#include <gtest/gtest.h>

#include "platform/gl/ContactShadows.h"

namespace platform::desktop {
namespace {

using Box = gl::ContactShadows::Box;

Box Ring(float bottom) { return {{-0.5f, bottom, -0.5f}, {0.5f, bottom + 0.3f, 0.5f}}; }

TEST(ContactShadowsTest, EachCasterShadowsTheHighestSurfaceBelowIt) {
    const Box base{{-0.5f, 0, -0.5f}, {0.5f, 0.2f, 0.5f}};
    const Box rod{{-0.1f, 0.2f, -0.1f}, {0.1f, 3.0f, 0.1f}};
    const Box seated = Ring(0.2f), onTop = Ring(0.5f), lifted = Ring(2.4f);
    const Box elsewhere{{3, 0, -0.5f}, {4, 0.2f, 0.5f}};
    const std::vector<Box> receivers = {base, rod, seated, onTop, lifted, elsewhere};
    const auto blobs = gl::ContactShadows::Plan({base, seated, onTop, lifted}, receivers);
    ASSERT_EQ(blobs.size(), 4u);
    const float lift = gl::ContactShadows::kLift;
    EXPECT_NEAR(blobs[0].center.y, 0 + lift, 1e-5) << "the base: on the floor";
    EXPECT_NEAR(blobs[1].center.y, 0.2f + lift, 1e-5) << "the bottom ring: on the base (the rod stands through it)";
    EXPECT_NEAR(blobs[2].center.y, 0.5f + lift, 1e-5) << "a stacked ring: on the ring below";
    EXPECT_NEAR(blobs[3].center.y, 0.8f + lift, 1e-5) << "a lifted ring: on the top of the stack below it";
    // Seated shadows are strong and tight; the lifted ring's is fainter and wider.
    EXPECT_FLOAT_EQ(blobs[2].alpha, gl::ContactShadows::kMaxAlpha);
    EXPECT_LT(blobs[3].alpha, blobs[2].alpha / 2);
    EXPECT_GT(blobs[3].halfSize.x, blobs[2].halfSize.x);
    // The floor shadow spreads wider than the one a ring leaves on a ring.
    EXPECT_GT(blobs[0].halfSize.x / 0.5f, blobs[2].halfSize.x / 0.5f);
}

TEST(ContactShadowsTest, NothingToShadowGivesNoBlobs) {
    EXPECT_TRUE(gl::ContactShadows::Plan({}, {Ring(0)}).empty());
    const Box flat{{-1, 0, -1}, {1, 0, -1}};  // no footprint
    EXPECT_TRUE(gl::ContactShadows::Plan({flat}, {flat}).empty());
}

}  // namespace
}  // namespace platform::desktop
