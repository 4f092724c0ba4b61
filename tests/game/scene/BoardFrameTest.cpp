// How the badges of one board share the room under its pillars.
#include <gtest/gtest.h>

#include "game/scene/BoardFrame.h"

namespace game {
namespace {

// A badge of the given width hanging at (x, top), as tall as a badge.
ScreenBox Badge(float x, float width, float top = 1000) {
    // x is the centre and top the upper edge; y grows downwards, so the badge height is added to
    // top.
    return {{x - width / 2, top}, {x + width / 2, top + BoardFrame::kBadgeHeight}};
}

TEST(BoardFrame, BadgesShrinkTogetherToKeepToTheirPillars) {
    struct Case {
        const char* name;
        std::vector<ScreenBox> badges;
        float scale;             // expected
        std::vector<float> tops;  // expected, per badge
    };
    const float kMin = BoardFrame::kMinBadgeScale;
    // How far a second row sits below the first: one badge height at the smallest scale, plus the
    // gap between rows.
    const float kDrop = BoardFrame::kBadgeHeight * kMin + BoardFrame::kBadgeGap;
    // In the close pair the centres are 150 apart and the half widths add up to 160, so 160 *
    // scale + spacing = 150 gives the expected scale. Tops 6 apart count as one row and both take
    // 1006, while tops 200 apart are separate rows. In the last row, centres 60 apart with widths
    // of 200 would need a scale below the minimum, so the second badge drops instead.
    const Case cases[] = {
        {"far apart: full size", {Badge(200, 120), Badge(500, 120)}, 1, {1000, 1000}},
        {"close: shrink until the spacing fits", {Badge(200, 160), Badge(350, 160)}, (150 - BoardFrame::kBadgeSpacing) / 160, {1000, 1000}},
        {"the closest pair sets the scale for all", {Badge(100, 100), Badge(400, 160), Badge(550, 160)}, (150 - BoardFrame::kBadgeSpacing) / 160, {1000, 1000, 1000}},
        {"anchors a few pixels apart share the lower line", {Badge(200, 120), Badge(500, 120, 1006)}, 1, {1006, 1006}},
        {"rows apart neither squeeze nor line up", {Badge(200, 160), Badge(260, 160, 1200)}, 1, {1000, 1200}},
        {"too close even at the smallest: one drops a row", {Badge(200, 200), Badge(260, 200)}, kMin, {1000, 1000 + kDrop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PlaceBadges changes the boxes in place, so it works on a copy and the originals remain
        // for comparison.
        std::vector<ScreenBox> placed = c.badges;
        EXPECT_NEAR(BoardFrame::PlaceBadges(placed), c.scale, 1e-4f);
        for (size_t i = 0; i < placed.size(); ++i) {
            const ScreenBox& was = c.badges[i];
            EXPECT_NEAR((placed[i].min.x + placed[i].max.x) / 2, (was.min.x + was.max.x) / 2, 1e-3f) << "centred under its pillar";
            EXPECT_NEAR(placed[i].Width(), was.Width() * c.scale, 1e-3f);
            EXPECT_NEAR(placed[i].Height(), was.Height() * c.scale, 1e-3f);
            EXPECT_NEAR(placed[i].min.y, c.tops[i], 1e-3f) << "badge " << i;
            // Comparing with earlier badges only still covers each pair once.
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(placed[i].Overlaps(placed[j])) << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace game
