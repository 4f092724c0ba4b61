// The tutorial hands of levels 1 to 3, driven through the scenario runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/core/Level_3Guide.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/art/SpriteArt.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

const char* const kGuides[] = {"Level_1Guide", "Level_2Guide", "Level_3Guide"};
constexpr int kHidden = -2;   // the hand is not shown
constexpr int kNoPillar = -1;  // the fingertip is on no pillar

// Four pillars of 3 on each tutorial level, where each level's lesson can be followed and no lesson
// move wins: level 1 pours pillar 0 onto 1, level 2 pillar 2 onto 0, level 3 pillar 1 onto 2 and
// then 3 onto 0.
LevelFixture TutorialLevels() {
    const std::string first = R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":0},)"
                              R"({"tall":3,"target":3,"circle":0},{"tall":3,"target":0,"circle":0}])";
    const std::string second = R"([{"tall":3,"target":0,"circle":0},{"tall":3,"target":0,"circle":0},)"
                               R"({"tall":3,"target":0,"circle":2},{"tall":3,"target":3,"circle":0}])";
    const std::string third = R"([{"tall":3,"target":3,"circle":0},{"tall":3,"target":0,"circle":2},)"
                              R"({"tall":3,"target":0,"circle":0},{"tall":3,"target":0,"circle":1}])";
    std::vector<std::string> levels{LevelFixture::Level(50, 3, 0.1, first), LevelFixture::Level(50, 3, 0.1, second),
                                    LevelFixture::Level(50, 3, 0.1, third)};
    levels.resize(6, levels[0]);
    return LevelFixture(levels);
}

std::string Tap(int pillar) { return "tap " + std::to_string(pillar) + "\n"; }

std::string InspectGuides() {
    std::string lines;
    for (const char* guide : kGuides) lines += std::string("inspect ") + guide + "\n";
    return lines;
}

// The pillar a tap at the hand's fingertip would reach: its index in the board the hand teaches on
// (the one sliding in during a board swap), kNoPillar when the tip is on none, kHidden when the
// hand is not shown. The fingertip is where the hand's picture paints it: left of the image's
// centre, just below its top edge.
int PillarUnderHand(engine::Scene& scene, const std::string& guide) {
    engine::GameObject* hand = scene.FindActive(guide + "/handImg");
    if (!hand || !hand->activeInHierarchy()) return kHidden;
    const auto* rect = hand->GetComponent<engine::RectTransform>();
    if (!rect) return kHidden;
    const glm::vec4 r = rect->CanvasRect();
    const float width = std::abs(r.z - r.x), height = std::abs(r.w - r.y), scale = width / rect->size.x;
    const glm::vec2 tip{(r.x + r.z) / 2 - game::SpriteArt::kFingertipLeftOfCentre * scale,
                        std::max(r.y, r.w) - height * game::SpriteArt::kFingertipBelowTop};
    engine::GameObject* hit = scene.events().Raycast3D(scene.events().CanvasToScreen(tip));
    const game::GameManager* gm = game::GameManager::instance.Get();
    if (!gm) return kNoPillar;
    const auto& board = gm->BoardSliding() ? gm->tempList : gm->pillarsList;
    for (engine::GameObject* o = hit; o; o = o->parent())
        for (size_t i = 0; i < board.size(); ++i)
            if (board[i] && &board[i]->gameObject() == o) return static_cast<int>(i);
    return kNoPillar;
}

// Runs `setup`, turns the screen to `screen` pixels, then runs each step and notes the pillar the
// guide's hand points at after it.
std::vector<int> HandPillars(StepRun& run, const std::string& setup, const std::string& guide,
                             const std::vector<std::string>& steps, glm::vec2 screen = {1080, 1920}) {
    std::vector<int> seen;
    EXPECT_TRUE(run.Run(setup));
    engine::Scene& scene = run.runner().session().scene();
    scene.SetScreenSize(screen);
    for (const std::string& step : steps) {
        EXPECT_TRUE(run.Run(step)) << step;
        seen.push_back(PillarUnderHand(scene, guide));
    }
    return seen;
}

TEST(GuideScenario, StartButtonShowsOnlyTheGuideOfTheLevel) {
    struct Case {
        int level;
        int guide;  // index into kGuides, -1: none
        int pickPillar;
    };
    const Case cases[] = {{1, 0, 0}, {2, 1, 2}, {3, 2, 1}, {5, -1, 0}};
    const LevelFixture levels = TutorialLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StepRun run;
        ASSERT_TRUE(run.Run("store int Level " + std::to_string(c.level) + "\n" + levels.Header() + "start\n" +
                            InspectGuides() + "click startBtn\nadvance 0.4\n" + InspectGuides()));
        const auto r = run.Result();
        for (int g = 0; g < 3; ++g) {
            const auto seen = r.Inspects(kGuides[g]);
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0]["visible"], false) << kGuides[g] << " before the start button";
            EXPECT_EQ(seen[1]["visible"], g == c.guide) << kGuides[g];
        }
        if (c.guide >= 0) {
            EXPECT_EQ(PillarUnderHand(run.runner().session().scene(), kGuides[c.guide]), c.pickPillar);
        }
    }
}

TEST(GuideScenario, HandFollowsLiftsAndDropBacksAndTheFirstMoveEndsTheLesson) {
    struct Case {
        int level;
        int pick, drop;
    };
    const Case cases[] = {{1, 0, 1}, {2, 2, 0}};
    const LevelFixture levels = TutorialLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string guide = kGuides[c.level - 1];
        StepRun run;
        const std::vector<int> seen =
            HandPillars(run, "store int Level " + std::to_string(c.level) + "\n" + levels.Play(), guide,
                        {"", Tap(c.pick), "advance 0.5\n" + Tap(c.pick), "advance 0.6\n" + Tap(c.pick),
                         "advance 0.5\n" + Tap(c.drop)});
        EXPECT_EQ(seen, (std::vector<int>{c.pick, c.drop, c.pick, c.drop, kHidden}));
        ASSERT_TRUE(run.Run(InspectGuides()));
        for (const char* g : kGuides) EXPECT_EQ(run.Result().Inspects(g).at(0)["visible"], false) << g;
    }
}

TEST(GuideScenario, LevelThreeTeachesTwoMoves) {
    StepRun run;
    const std::vector<int> seen = HandPillars(
        run, "store int Level 3\n" + TutorialLevels().Play(), "Level_3Guide",
        {"",
         // first lesson: lift, drop back, lift, move pillar 1 onto 2
         "tap 1\n", "advance 0.5\ntap 1\n", "advance 0.6\ntap 1\n", "advance 0.5\ntap 2\ninspect Level_3Guide\n",
         // second lesson: lift, drop back, lift, move pillar 3 onto 0
         "advance 0.7\ntap 3\n", "advance 0.5\ntap 3\n", "advance 0.6\ntap 3\n",
         "advance 0.5\ntap 0\ninspect Level_3Guide\n"});
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 3, 0, 0, 0, kHidden}));
    const auto r = run.Result();
    const auto guide = r.Inspects("Level_3Guide");
    ASSERT_EQ(guide.size(), 2u);
    EXPECT_EQ(guide[0]["visible"], true) << "the first move keeps the lesson going";
    EXPECT_EQ(guide[1]["visible"], false) << "the second move ends it";
    EXPECT_EQ(r.Logs("Number次数：1").size(), 1u);
    EXPECT_EQ(r.Logs("Number次数：3").size(), 1u) << "the lift before the second move made it 2";
}

TEST(GuideScenario, ReactivatingTheLevelThreeGuideStartsTheLessonOver) {
    StepRun run;
    const std::vector<int> before = HandPillars(run, "store int Level 3\n" + TutorialLevels().Play(), "Level_3Guide",
                                                {"tap 1\nadvance 0.5\ntap 2\nadvance 0.7\n"});
    EXPECT_EQ(before, std::vector<int>{3});
    // Still at step 1 right after the retry (while the new board is still off screen)...
    ASSERT_TRUE(run.Run("click RetryBtn\n"));
    engine::Scene& scene = run.runner().session().scene();
    const engine::GameObject* guide = scene.FindActive("Level_3Guide");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetComponent<game::Level_3Guide>()->number, 1);
    // ...the guide comes back 0.1 s later at step 0, on the new board while it slides in, and stays
    // on it once it is in play.
    std::vector<int> after;
    for (const char* step : {"advance 0.4\n", "advance 0.5\n", "tap 1\n"}) {
        ASSERT_TRUE(run.Run(step));
        after.push_back(PillarUnderHand(scene, "Level_3Guide"));
        if (after.size() == 1) {
            EXPECT_TRUE(game::GameManager::instance->BoardSliding()) << "sampled while the new board slides in";
        }
    }
    EXPECT_EQ(guide->GetComponent<game::Level_3Guide>()->number, 0);
    EXPECT_EQ(after, (std::vector<int>{1, 1, 2}));
}

// On the shipped tutorial levels, framed as they are, at the screenshots' size and on a wider
// screen: the hand points at the pillar each step of the lesson names.
TEST(GuideScenario, HandStandsOnThePillarItsStepNamesOnTheShippedBoards) {
    struct Case {
        int level;
        std::vector<std::string> steps;
        std::vector<int> pillars;
    };
    const Case cases[] = {
        {1, {"", "tap 0\n", "advance 1\ntap 0\n"}, {0, 1, 0}},
        {2, {"", "tap 2\n", "advance 1\ntap 2\n"}, {2, 0, 2}},
        // 1 onto 2, then 3 onto 0.
        {3, {"", "tap 1\n", "advance 1\ntap 2\n", "advance 1.5\ntap 3\n", "advance 1\ntap 0\n"}, {1, 2, 3, 0, kHidden}},
    };
    for (const glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1200, 1600)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            StepRun run;
            const std::string setup =
                "store int Level " + std::to_string(c.level) + "\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\n";
            EXPECT_EQ(HandPillars(run, setup, kGuides[c.level - 1], c.steps, screen), c.pillars);
        }
    }
}

TEST(GuideScenario, HandPulsesWhileTheGuideIsShown) {
    std::string samples;
    for (int i = 0; i < 12; ++i) samples += "advance 0.1\ninspect Level_1Guide/handImg\n";
    const auto r = RunScript(TutorialLevels().Play() + samples);
    ASSERT_EQ(r.status, 0);
    double low = 2, high = 0;
    for (const auto& hand : r.Inspects("handImg")) {
        const double s = hand["scale"][0];
        EXPECT_EQ(hand["scale"][1], s);
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_GE(low, 1.0 - 1e-6);
    EXPECT_LT(low, 1.03) << "shrinks back to its own size";
    EXPECT_GT(high, 1.07) << "grows towards 1.1";
    EXPECT_LE(high, 1.1 + 1e-6);
}

TEST(GuideScenario, NextLevelsGuideAppearsATenthOfASecondAfterContinue) {
    struct Case {
        int won;
        int guide;  // shown on the next level, -1: none
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, -1}};
    // Two moves win each level (pillar 0 onto 1, then 1 onto the target of 2), as level 3's lesson wants.
    const std::string rows =
        R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":0},{"tall":2,"target":2,"circle":0}])";
    const LevelFixture levels(std::vector<std::string>(5, LevelFixture::Level(50, 3, 0.1, rows)));
    const std::string win = "tap 0\nadvance 0.5\ntap 1\nadvance 0.7\ntap 1\nadvance 0.5\ntap 2\n";
    for (const Case& c : cases) {
        SCOPED_TRACE("won level " + std::to_string(c.won));
        const auto r = RunScript("store int Level " + std::to_string(c.won) + "\n" + levels.Play() + win +
                                 "advance 4\nclick continueBtn\n" + InspectGuides() +
                                 "advance 0.1\n" + InspectGuides());
        ASSERT_EQ(r.status, 0);
        for (int g = 0; g < 3; ++g) {
            const auto seen = r.Inspects(kGuides[g]);
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0]["visible"], false) << kGuides[g] << " right after continue";
            EXPECT_EQ(seen[1]["visible"], g == c.guide) << kGuides[g];
        }
    }
}

// The board's own hand goes beside the last pillar of the board that holds rings.
TEST(GuideScenario, ShowActionPlacesTheBoardHandBesideTheLastPillarWithRings) {
    const std::string rows =
        R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":1},{"tall":3,"target":3,"circle":0}])";
    const LevelFixture levels({LevelFixture::Level(50, 3, 0.1, rows)});
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play()));
    game::GameManager* gm = game::GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->pillarsList.size(), 3u);
    gm->ShowAction();
    const float middleX = gm->pillarsList[1]->gameObject().localPosition.x;
    EXPECT_EQ(gm->handImg->localPosition, glm::vec3(middleX + 0.2f, 0, -2.784f));
}

}  // namespace
