// The painted icons: names pick pictures by their words, every picture paints something, and the
// tutorial hand's fingertip sits where the guides expect it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/art/SpriteArt.h"

namespace game {
namespace {

// Rows run one after another with four bytes a pixel, alpha last: in an image 64 wide, x 3 and y 2
// give (2 * 64 + 3) * 4 + 3 = byte 527. Neither x nor y is checked against the size.
int Alpha(const engine::RgbaImage& image, int x, int y) { return image.pixels[(static_cast<size_t>(y) * image.size.x + x) * 4 + 3]; }

TEST(SpriteArtTest, NamesPickPicturesByTheirWords) {
    struct Case {
        const char* name;
        const char* kind;
    };
    const Case cases[] = {
        {"Icon/coin", "coin"},       {"Icon/retry", "retry"},     {"RetryBtn", "retry"},   {"Icon/pause", "pause"},
        {"Icon/shop", "shop"},       {"Icon/video", "video"},     {"Icon/play", "video"},  {"Icon/settings", "settings"},
        {"UI/hand", "hand"},         {"check_mark", "check"},     {"lockIcon", "lock"},    {"star", "star"},
        {"switch_on", "switch-on"},  {"Toggle/Off", "switch-off"}, {"UI/knob", "knob"},     {"Icon/7", ""},
        {"Model/UI/3", ""},          {"", ""},                    {"panel_background", ""},
        {"Icon/sound", "sound"},     {"Icon/soundOff", "sound-off"}, {"speaker_mute", "sound-off"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteArt::Kind(c.name), c.kind) << c.name;
}

TEST(SpriteArtTest, EveryPicturePaintsInsideItsImage) {
    for (const char* name : {"coin", "retry", "pause", "shop", "video", "settings", "check", "lock", "hand", "star",
                             "close", "sound", "sound off", "vibrate", "home", "next", "skip", "gift", "rays", "sparkle", "knob",
                             "switch on", "switch off", "circle", "frame", "bar"}) {
        const engine::RgbaImage image = SpriteArt::Paint(name, {64, 64}, {100, 100});
        ASSERT_EQ(image.size, glm::ivec2(64, 64)) << name;
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) covered += Alpha(image, x, y) > 128;
        EXPECT_GT(covered, 64 * 64 / 20) << name;
        EXPECT_LT(covered, 64 * 64) << name << " fills its whole square";
    }
    EXPECT_TRUE(SpriteArt::Paint("no such picture", {64, 64}, {100, 100}).empty());
}

// The shop's frames are wider than tall, or taller than wide: the frame must close on all four sides
// inside its picture, not run off the shorter side and end there flat.
TEST(SpriteArtTest, AFrameStaysInsideAPictureThatIsNotSquare) {
    for (const glm::ivec2 size : {glm::ivec2(436, 406), glm::ivec2(406, 436)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        const engine::RgbaImage image = SpriteArt::Paint("UI/frame", size, glm::vec2(size));
        ASSERT_EQ(image.size, size);
        const glm::ivec2 mid = size / 2;
        // The outermost pixels at the middle of each side are clear; the stroke lies just inside.
        const glm::ivec2 edges[] = {{mid.x, 0}, {mid.x, size.y - 1}, {0, mid.y}, {size.x - 1, mid.y}};
        for (const glm::ivec2 e : edges) EXPECT_LT(Alpha(image, e.x, e.y), 32) << e.x << ", " << e.y;
        int top = 0, bottom = 0;
        for (int y = 0; y < 40; ++y) {
            top = std::max(top, Alpha(image, mid.x, y));
            bottom = std::max(bottom, Alpha(image, mid.x, size.y - 1 - y));
        }
        EXPECT_GT(top, 200);
        EXPECT_GT(bottom, 200);
    }
}

TEST(SpriteArtTest, TheHandPointsWithItsFingertipLeftOfTheCentreAtTheTop) {
    for (float width : {170.0f, 240.0f}) {
        // One pixel per canvas unit, so image pixels are canvas units.
        const int side = static_cast<int>(width);
        const engine::RgbaImage hand = SpriteArt::Paint("UI/hand", {side, side}, {width, width});
        int top = -1;
        // The break leaves only the inner loop, so top < 0 in this condition is what stops the
        // search at the first row with a solid pixel.
        for (int y = 0; y < side && top < 0; ++y)
            for (int x = 0; x < side; ++x)
                if (Alpha(hand, x, y) > 128) {
                    top = y;
                    break;
                }
        ASSERT_GE(top, 0);
        EXPECT_LT(top, side / 8) << "the fingertip is at the top";
        // Averages the centres of the solid pixels in the six rows from the tip down, hence the
        // 0.5. Row top holds at least one, so the division is never by zero.
        float sum = 0, count = 0;
        for (int y = top; y < top + 6; ++y)
            for (int x = 0; x < side; ++x)
                if (Alpha(hand, x, y) > 128) sum += static_cast<float>(x) + 0.5f, ++count;
        EXPECT_NEAR(sum / count, width / 2 - SpriteArt::kFingertipLeftOfCentre, 4.0f) << width;
    }
}

}  // namespace
}  // namespace game
