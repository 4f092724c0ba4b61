// The count badges under every pillar, through the runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scene/BoardFraming.h"
#include "game/scene/CountBadges.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::StepRun;

namespace {

// The text, mark sprite and corner radius of every active badge, left to right on screen.
struct Seen {
    std::string text, mark;
    float corner;
    glm::vec2 centre;
    glm::vec4 rect;  // canvas units, scaled: min x, min y, max x, max y
};

std::vector<Seen> ActiveBadges(engine::Scene& scene) {
    std::vector<Seen> seen;
    engine::GameObject* group = scene.FindActive("CountBadges");
    if (!group) return seen;
    for (int i = 0; i < group->childCount(); ++i) {
        engine::GameObject* badge = group->GetChild(i);
        if (!badge->activeSelf()) continue;
        engine::GameObject* mark = badge->Find("Mark");
        const auto* label = badge->Find("Count")->GetComponent<engine::Text>();
        seen.push_back({label->text, mark && mark->activeSelf() ? mark->GetComponent<engine::Image>()->sprite : "",
                        badge->GetComponent<engine::Image>()->cornerRadius,
                        badge->GetComponent<engine::RectTransform>()->CanvasCenter(),
                        badge->GetComponent<engine::RectTransform>()->CanvasRect()});
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.centre.x < b.centre.x; });
    return seen;
}

TEST(CountBadgeScenario, BadgesCountTheRingsAndMarkMetAndOverByShape) {
    // Pillar 0: 3 rings, no target. Pillar 1: target 2. Pillar 2: target 1, holding 1.
    const std::string rows =
        R"([{"tall":3,"target":0,"circle":3},{"tall":3,"target":2,"circle":0},{"tall":3,"target":1,"circle":1}])";
    LevelFixture levels(std::vector<std::string>(2, LevelFixture::Level(50, 3, 0.1, rows)));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + "advance 0.1\n"));
    engine::Scene& scene = run.runner().session().scene();
    auto start = ActiveBadges(scene);
    ASSERT_EQ(start.size(), 3u) << "every pillar wears a badge";
    EXPECT_EQ(start[0].text, "3/3") << "no target: rings over capacity";
    EXPECT_EQ(start[1].text, "0/2");
    EXPECT_EQ(start[1].mark, "") << "short of the target: the count alone";
    EXPECT_EQ(start[2].text, "1/1");
    EXPECT_EQ(start[2].mark, "Icon/check") << "met: a tick";

    // Lifting keeps the rings on their pillar: the counts stay.
    ASSERT_TRUE(run.Run("tap 0\nadvance 1\n"));
    EXPECT_EQ(ActiveBadges(scene)[0].text, "3/3");
    // Pillar 0 onto pillar 2, which has room for two more: it goes over its target, one ring stays.
    ASSERT_TRUE(run.Run("tap 2\nadvance 1.5\n"));
    auto over = ActiveBadges(scene);
    ASSERT_EQ(over.size(), 3u);
    EXPECT_EQ(over[0].text, "1/3");
    EXPECT_EQ(over[2].text, "3/1");
    EXPECT_EQ(over[2].mark, "Icon/close") << "over: a cross";
    EXPECT_NE(over[2].corner, start[2].corner) << "and a square box instead of a pill";

    // A badge never takes a tap: whatever the UI has at its centre is not a badge.
    for (const Seen& badge : over) {
        const glm::vec2 screen = scene.events().CanvasToScreen(badge.centre);
        EXPECT_EQ(scene.events().RaycastUI(screen), nullptr);
    }
}

// Every state differs from the others by its mark or its outline, not by colour alone.
TEST(CountBadgeScenario, StatesDifferByShape) {
    struct Case {
        int rings, target;
        game::CountBadges::State state;
    };
    const Case cases[] = {{0, 3, game::CountBadges::State::Under},
                          {3, 3, game::CountBadges::State::Met},
                          {5, 3, game::CountBadges::State::Over}};
    std::vector<game::CountBadges::Look> looks;
    for (const Case& c : cases) {
        looks.push_back(game::CountBadges::LookFor(c.rings, c.target));
        EXPECT_EQ(looks.back().state, c.state);
        EXPECT_EQ(looks.back().text, std::to_string(c.rings) + "/" + std::to_string(c.target));
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_TRUE(looks[i].icon != looks[j].icon || looks[i].cornerRadius != looks[j].cornerRadius)
                << "states " << i << " and " << j;
}

}  // namespace

#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/scene/BoardFraming.h"

namespace {

glm::vec3 CameraAt(engine::Scene& scene) { return scene.events().mainCamera()->gameObject().localPosition; }

// The camera frames each board, the tutorial's too.
TEST(BoardFramingScenario, TheCameraFramesEachBoardAndGlidesToTheNext) {
    for (const int level : {1, 2, 60, 110}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StepRun run;
        ASSERT_TRUE(run.Run("store int Level " + std::to_string(level) + "\nstart\nclick startBtn\nadvance 0.5\n"));
        engine::Scene& scene = run.runner().session().scene();
        const game::GameManager* gm = game::GameManager::instance.Get();
        ASSERT_NE(gm, nullptr);
        const glm::vec3 expected = game::BoardFrame::Fit(game::BoardFraming::Describe(gm->pillarsList)).position;
        EXPECT_NEAR(glm::distance(CameraAt(scene), expected), 0.0f, 1e-4f);
        EXPECT_GT(glm::distance(CameraAt(scene), game::BoardFrame::DefaultPose().position), 0.1f);
        // Every pillar shows inside the free area between the HUD and the bottom buttons.
        for (size_t i = 0; i < gm->pillarsList.size(); ++i) {
            const auto point = scene.events().ScreenPointOf(gm->pillarsList[i]->gameObject());
            ASSERT_TRUE(point.has_value());
            EXPECT_GT(point->x, game::BoardFrame::kFreeLeft);
            EXPECT_LT(point->x, game::BoardFrame::kFreeRight);
            EXPECT_GT(point->y, game::BoardFrame::kFreeTop);
            EXPECT_LT(point->y, game::BoardFrame::kFreeBottom);
        }
        // Skipping to the next level: once its board is in play the camera has glided to its frame.
        ASSERT_TRUE(run.Run("click RetryBtn\nadvance 0.6\nclick gotoBtn\ncallback GamePanel VideoCallback suss\nadvance 4\nclick continueBtn\nadvance 1.2\n"));
        const glm::vec3 next = game::BoardFrame::Fit(game::BoardFraming::Describe(gm->pillarsList)).position;
        EXPECT_NEAR(glm::distance(CameraAt(scene), next), 0.0f, 1e-4f);
    }
}

// A pillar without a target must not read as one with a target: its light pill differs from the
// dark "short of the target" pill by brightness (which colour-blind eyes keep), and its figures
// stay readable on it.
TEST(CountBadgeScenario, FreeBadgesReadApartFromTargetBadges) {
    // WCAG relative luminance and contrast ratio (1 to 21), from sRGB.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const auto luminance = [&](glm::vec4 c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); };
    const auto contrast = [&](glm::vec4 a, glm::vec4 b) {
        const float la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    const game::CountBadges::Look free = game::CountBadges::FreeLookFor(2, 4);
    const game::CountBadges::Look under = game::CountBadges::LookFor(2, 4);
    EXPECT_EQ(free.state, game::CountBadges::State::Free);
    EXPECT_EQ(free.text, "2/4");
    EXPECT_GE(contrast(free.color, under.color), 3.0f);
    EXPECT_GE(contrast(free.color, free.textColor), 4.5f);
    EXPECT_GE(contrast(under.color, under.textColor), 4.5f);
}

// While the boards swap, every badge stands where its pillar is drawn in that very frame, on the
// board sliding out and on the one sliding in.
TEST(CountBadgeScenario, BadgesKeepUpWithTheirPillarsWhileBoardsSlide) {
    LevelFixture levels(LevelFixture::Repeat(2));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + LevelFixture::kWin + "advance 7\nclick continueBtn\n"));
    engine::Scene& scene = run.runner().session().scene();
    const game::GameManager* gm = game::GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(run.Run("frames 1\n"));
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Badges are handed out board in play first, then the next board, in board order.
        std::vector<game::GamePillars*> pillars;
        for (const auto* board : {&gm->pillarsList, &gm->tempList}) {
            if (board == &gm->tempList && gm->tempList == gm->pillarsList) break;
            for (const auto& ref : *board)
                if (ref) pillars.push_back(ref.Get());
        }
        engine::GameObject* group = scene.FindActive("CountBadges");
        ASSERT_NE(group, nullptr);
        for (size_t i = 0; i < pillars.size(); ++i) {
            const auto anchor = scene.events().ScreenPointOf(*pillars[i]->gameObject().Find("BadgeAnchor"));
            ASSERT_TRUE(anchor.has_value());
            const auto* badge = group->Find("CountBadge_" + std::to_string(i));
            ASSERT_NE(badge, nullptr);
            const glm::vec2 centre = scene.events().CanvasToScreen(badge->GetComponent<engine::RectTransform>()->CanvasCenter());
            EXPECT_NEAR(centre.x, anchor->x, 1.0f) << "badge " << i;
        }
    }
}

// Shipped boards as they open: one badge per pillar, each where the framing planned it (under its
// pillar, in one row: no badge dropped below the others), none overlapping another.
TEST(CountBadgeScenario, ShippedBoardsShowABadgeUnderEveryPillarInOneRow) {
    for (const int level : {1, 11, 60, 110, 120}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StepRun run;
        ASSERT_TRUE(run.Run("store int Level " + std::to_string(level) + "\nstart\nclick startBtn\nadvance 1\n"));
        engine::Scene& scene = run.runner().session().scene();
        const game::GameManager* gm = game::GameManager::instance.Get();
        ASSERT_NE(gm, nullptr);
        const std::vector<game::FramedPillar> pillars = game::BoardFraming::Describe(gm->pillarsList);
        const game::CameraPose pose = game::BoardFrame::Fit(pillars);
        const auto planned = game::BoardFrame::Footprints(pose, pillars);
        const auto seen = ActiveBadges(scene);
        ASSERT_EQ(seen.size(), pillars.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            // Pillars stand left to right in board order.
            const game::ScreenBox& box = planned[i].badge;
            const glm::vec2 centre = scene.events().CanvasToScreen(seen[i].centre);
            EXPECT_NEAR(centre.x, (box.min.x + box.max.x) / 2, 2.0f) << "badge " << i;
            EXPECT_NEAR(centre.y, (box.min.y + box.max.y) / 2, 2.0f) << "badge " << i;
            const float hangs = box.min.y - game::BoardFrame::FootprintOf(pose, pillars[i]).badge.min.y;
            EXPECT_GE(hangs, -0.5f) << "badge " << i;
            EXPECT_LT(hangs, game::BoardFrame::kBadgeLineUp) << "badge " << i << " hangs at its pillar";
            EXPECT_NEAR(box.min.y, planned[0].badge.min.y, 0.5f) << "badge " << i << " in the row";
            if (i > 0) {
                EXPECT_LT(seen[i - 1].rect.z, seen[i].rect.x) << "badges " << i - 1 << " and " << i << " overlap";
            }
        }
    }
}

}  // namespace
