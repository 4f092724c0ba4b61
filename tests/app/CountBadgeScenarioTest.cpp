// The count badges under pillars with a target, through the runner.
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
                        badge->GetComponent<engine::RectTransform>()->CanvasCenter()});
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.centre.x < b.centre.x; });
    return seen;
}

TEST(CountBadgeScenario, BadgesCountTheRingsAndMarkMetAndOverByShape) {
    // Pillar 0: 3 rings, no target (no badge). Pillar 1: target 2. Pillar 2: target 1, holding 1.
    const std::string rows =
        R"([{"tall":3,"target":0,"circle":3},{"tall":3,"target":2,"circle":0},{"tall":3,"target":1,"circle":1}])";
    LevelFixture levels(std::vector<std::string>(2, LevelFixture::Level(50, 3, 0.1, rows)));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + "advance 0.1\n"));
    engine::Scene& scene = run.runner().session().scene();
    auto start = ActiveBadges(scene);
    ASSERT_EQ(start.size(), 2u) << "only pillars with a target wear a badge";
    EXPECT_EQ(start[0].text, "0/2");
    EXPECT_EQ(start[0].mark, "") << "short of the target: the count alone";
    EXPECT_EQ(start[1].text, "1/1");
    EXPECT_EQ(start[1].mark, "Icon/check") << "met: a tick";

    // Pillar 0 onto pillar 2, which has room for two more: it goes over its target.
    ASSERT_TRUE(run.Run("tap 0\nadvance 1\ntap 2\nadvance 1.5\n"));
    auto over = ActiveBadges(scene);
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[1].text, "3/1");
    EXPECT_EQ(over[1].mark, "Icon/close") << "over: a cross";
    EXPECT_NE(over[1].corner, start[1].corner) << "and a square box instead of a pill";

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

}  // namespace
