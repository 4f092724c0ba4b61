// The 9:16 virtual screen inside windows of any shape and pixel density: bars on the right sides,
// and window points landing on the virtual points drawn there.
#include <gtest/gtest.h>

#include "platform/desktop/input/Letterbox.h"

namespace platform::desktop {
namespace {

TEST(LetterboxTest, FitsTheVirtualScreenAndMapsPointsBack) {
    struct Case {
        const char* name;
        glm::ivec2 window, drawable;
        glm::ivec4 viewport;
    };
    const Case cases[] = {
        {"exact 9:16", {540, 960}, {540, 960}, {0, 0, 540, 960}},
        {"wide: bars left and right", {1000, 960}, {1000, 960}, {230, 0, 540, 960}},
        {"tall: bars above and below", {540, 1200}, {540, 1200}, {0, 120, 540, 960}},
        {"high density: twice the pixels", {540, 960}, {1080, 1920}, {0, 0, 1080, 1920}},
        {"high density and wide", {800, 960}, {1600, 1920}, {260, 0, 1080, 1920}},
        {"odd bar split", {540, 961}, {540, 961}, {0, 0, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box(c.window, c.drawable);
        EXPECT_EQ(box.viewport(), c.viewport);
        // The window point at the viewport's top left and bottom right corners.
        const glm::vec2 scale = glm::vec2(c.window) / glm::vec2(c.drawable);
        const float topBar = static_cast<float>(c.drawable.y - c.viewport.y - c.viewport.w);
        const glm::vec2 topLeft = glm::vec2(c.viewport.x, topBar) * scale;
        const glm::vec2 bottomRight = topLeft + glm::vec2(c.viewport.z, c.viewport.w) * scale;
        const glm::vec2 a = box.ToVirtual(topLeft), b = box.ToVirtual(bottomRight);
        EXPECT_NEAR(a.x, 0, 1e-3);
        EXPECT_NEAR(a.y, 0, 1e-3);
        EXPECT_NEAR(b.x, 1080, 1e-3);
        EXPECT_NEAR(b.y, 1920, 1e-3);
        EXPECT_TRUE(box.Inside(box.ToVirtual((topLeft + bottomRight) / 2.0f)));
    }
}

TEST(LetterboxTest, PointsOnTheBarsFallOutsideTheScreen) {
    const Letterbox box({1000, 960}, {1000, 960});
    EXPECT_FALSE(box.Inside(box.ToVirtual({100, 480})));
    EXPECT_FALSE(box.Inside(box.ToVirtual({900, 480})));
    EXPECT_TRUE(box.Inside(box.ToVirtual({500, 480})));
}

}  // namespace
}  // namespace platform::desktop
