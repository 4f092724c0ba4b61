// Meshes are cut finely enough for the size they are seen at, and never more than their shape asks.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "platform/gl/MeshDetail.h"

namespace platform::desktop {
namespace {

// Twist is an angle per segment: the test below multiplies it by the segment count to get the
// total turn.
engine::MeshShape Torus(int segments, int sides, float twist = 0) {
    engine::MeshShape s;
    s.kind = engine::ShapeKind::Torus;
    s.radius = 0.34f;
    s.tube = 0.14f;
    s.segments = segments;
    s.sides = sides;
    s.twist = twist;
    return s;
}

TEST(MeshDetailTest, OutlinesStayWithinHalfAPixel) {
    // A chord of a circle cut into n parts strays from the arc by radius * (1 - cos(pi / n)). At
    // radius 40 and a limit of 0.5, n = 20 strays 0.49 and passes, while 19 would stray 0.55, so
    // 20 is the smallest count allowed.
    for (float radius : {2.0f, 10.0f, 40.0f, 200.0f}) {
        const int n = gl::MeshDetail::SegmentsFor(radius);
        const float error = radius * (1 - std::cos(3.14159265f / static_cast<float>(n)));
        EXPECT_LE(error, gl::MeshDetail::kMaxErrorPixels + 1e-4f) << radius;
        // One segment fewer would stray further.
        const float coarser = radius * (1 - std::cos(3.14159265f / static_cast<float>(n - 1)));
        EXPECT_GT(coarser, gl::MeshDetail::kMaxErrorPixels) << radius;
    }
}

TEST(MeshDetailTest, FewerCutsFarAwayNeverMoreThanAskedAndFacetsKept) {
    const engine::MeshShape smooth = Torus(40, 20);
    const engine::MeshShape far = gl::MeshDetail::Fit(smooth, 60), near = gl::MeshDetail::Fit(smooth, 400);
    EXPECT_LT(far.segments, near.segments);
    EXPECT_LT(far.sides, smooth.sides);
    EXPECT_LE(near.segments, smooth.segments);
    EXPECT_LE(near.sides, smooth.sides);
    EXPECT_GT(far.sides, engine::MeshFactory::kMaxFacetedSides) << "a smooth tube stays smooth";

    // Five sides must survive the fit, so the saving has to come from the segments. The total turn
    // is 9 * 40 = 360, so a cut to 20 segments would need a twist of 18.
    const engine::MeshShape faceted = gl::MeshDetail::Fit(Torus(40, 5, 9), 60);
    EXPECT_EQ(faceted.sides, 5);
    // Fewer segments, the same total twist.
    EXPECT_LT(faceted.segments, 40);
    EXPECT_NEAR(faceted.twist * static_cast<float>(faceted.segments), 9.0f * 40, 1e-3f);
}

// A quarter octave is a factor of 2^0.25, about 1.189, hence the bound of 1.19. For 100 the next
// step up is 2^6.75, about 107.6. The factor 0.9999 leaves room for float rounding when the value
// already sits on a step, as 128 = 2^7 does.
TEST(MeshDetailTest, LevelsRoundUpToQuarterOctaves) {
    for (float ppu : {1.0f, 37.0f, 100.0f, 128.0f, 1000.0f}) {
        const float level = gl::MeshDetail::PixelsPerUnit(gl::MeshDetail::Level(ppu));
        EXPECT_GE(level, ppu * 0.9999f);
        EXPECT_LT(level, ppu * 1.19f);
    }
}

}  // namespace
}  // namespace platform::desktop
