// The game's screen on a page's canvas: filled when widened, letterboxed otherwise, and canvas
// points mapping to the screen points drawn there.
#include <gtest/gtest.h>

#include "platform/web/ScreenFit.h"

namespace {

using platform::web::ScreenFit;

TEST(ScreenFit, FillsTheCanvasOrLetterboxes) {
    struct Case {
        const char* what;
        glm::vec2 css;
        glm::ivec2 pixels;
        bool widen;
        glm::vec2 screen;
        glm::ivec4 viewport;
    };
    // Screen sizes are in game units, viewports in pixels as x, y, width, height. Unwidened
    // landscape: 540 * 9 / 16 = 303.75 rounds to 304, leaving (960 - 304) / 2 = 328 at each side.
    // The taller phone either grows the screen to 1080 * 780 / 360 = 2340 or keeps (780 - 640) / 2
    // = 70 above and below.
    const Case cases[] = {
        {"a 9:16 canvas", {360, 640}, {720, 1280}, true, {1080, 1920}, {0, 0, 720, 1280}},
        {"landscape, widened", {960, 540}, {960, 540}, true, {1920.0f * 960 / 540, 1920}, {0, 0, 960, 540}},
        {"landscape, not widened: bars at the sides", {960, 540}, {960, 540}, false, {1080, 1920}, {328, 0, 304, 540}},
        {"a taller phone, filled", {360, 780}, {360, 780}, true, {1080, 2340}, {0, 0, 360, 780}},
        {"a taller phone, not filled: bars above and below", {360, 780}, {360, 780}, false, {1080, 1920}, {0, 70, 360, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenFit fit(c.css, c.pixels, c.widen);
        // The widened width, 3413.33, is no whole number, so sizes are compared as floats;
        // viewports are whole pixels and must match exactly.
        EXPECT_FLOAT_EQ(fit.screenSize().x, c.screen.x);
        EXPECT_FLOAT_EQ(fit.screenSize().y, c.screen.y);
        EXPECT_EQ(fit.viewport(), c.viewport);
    }
}

// A tap at a canvas point reaches the screen point drawn there, at any shape and pixel density;
// taps on a bar fall outside the screen.
TEST(ScreenFit, CanvasPointsAndScreenPointsMapBothWays) {
    struct Case {
        const char* what;
        ScreenFit fit;
        glm::vec2 css;
        glm::vec2 screen;
        bool inside;
    };
    // On the taller phone a pixel is 1080 / 360 = 3 units, so y 35 in the 70-pixel bar gives (35 -
    // 70) * 3 = -105. Beside the landscape, x 100 gives -810. The corner cases expect points
    // exactly on the screen's edge to count as inside.
    const Case cases[] = {
        {"the widened screen's top right corner", ScreenFit({1280, 720}, {2560, 1440}, true), {1280, 0}, {1920.0f * 16 / 9, 0}, true},
        {"the widened screen's middle", ScreenFit({1280, 720}, {2560, 1440}, true), {640, 360}, {1920.0f * 8 / 9, 960}, true},
        {"a portrait screen's bottom left, twice as dense", ScreenFit({360, 640}, {720, 1280}, true), {0, 640}, {0, 1920}, true},
        {"the bar above a taller phone's letterboxed screen", ScreenFit({360, 780}, {360, 780}, false), {180, 35}, {540, -105}, false},
        {"a filled taller phone's bottom right", ScreenFit({360, 780}, {360, 780}, true), {360, 780}, {1080, 2340}, true},
        {"the bar beside a letterboxed landscape", ScreenFit({960, 540}, {960, 540}, false), {100, 270}, {(100.0f - 328) * 1080 / 304, 960}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 screen = c.fit.ToScreen(c.css);
        EXPECT_NEAR(screen.x, c.screen.x, 0.01);
        EXPECT_NEAR(screen.y, c.screen.y, 0.01);
        EXPECT_EQ(c.fit.Inside(screen), c.inside);
        // Maps back the computed point, not the expected one, so the round trip is checked on the
        // bars too.
        const glm::vec2 back = c.fit.ToCss(screen);
        EXPECT_NEAR(back.x, c.css.x, 0.01);
        EXPECT_NEAR(back.y, c.css.y, 0.01);
    }
}

}  // namespace
