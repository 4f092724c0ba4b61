// The tutorial hands of levels 1 to 3, driven through the scenario runner.
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

const char* const kGuides[] = {"Level_1Guide", "Level_2Guide", "Level_3Guide"};

// Three pillars of 3: two rings on the first, a target of 3 on the third, so neither pillar 0 onto
// 1 nor then 1 onto 2 wins.
LevelFixture ThreePillarLevels() {
    const std::string rows =
        R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":0},{"tall":3,"target":3,"circle":0}])";
    return LevelFixture(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, rows)));
}

std::string InspectGuides() {
    std::string lines;
    for (const char* guide : kGuides) lines += std::string("inspect ") + guide + "\n";
    return lines;
}

std::vector<double> HandXs(const testing_runner::RunResult& r) {
    std::vector<double> xs;
    for (const auto& hand : r.Inspects("handImg")) {
        EXPECT_EQ(hand["local"][1], -225.0);
        xs.push_back(hand["local"][0]);
    }
    return xs;
}

TEST(GuideScenario, StartButtonShowsOnlyTheGuideOfTheLevel) {
    struct Case {
        int level;
        int guide;  // index into kGuides, -1: none
        double pickX;
    };
    const Case cases[] = {{1, 0, -98}, {2, 1, 298}, {3, 2, -84}, {5, -1, 0}};
    const LevelFixture levels = ThreePillarLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::string script = "store int Level " + std::to_string(c.level) + "\n" + levels.Header() + "start\n" +
                             InspectGuides() + "click startBtn\nadvance 0.4\n" + InspectGuides();
        if (c.guide >= 0) script += std::string("inspect ") + kGuides[c.guide] + "/handImg\n";
        const auto r = RunScript(script);
        ASSERT_EQ(r.status, 0);
        for (int g = 0; g < 3; ++g) {
            const auto seen = r.Inspects(kGuides[g]);
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0]["visible"], false) << kGuides[g] << " before the start button";
            EXPECT_EQ(seen[1]["visible"], g == c.guide) << kGuides[g];
        }
        if (c.guide >= 0) {
            EXPECT_EQ(HandXs(r), std::vector<double>{c.pickX});
        }
    }
}

TEST(GuideScenario, HandFollowsLiftsAndDropBacksAndTheFirstMoveEndsTheLesson) {
    struct Case {
        int level;
        double pickX, dropX;
    };
    const Case cases[] = {{1, -98, 165}, {2, 298, -215}};
    const LevelFixture levels = ThreePillarLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string guide = kGuides[c.level - 1];
        const std::string hand = "inspect " + guide + "/handImg\n";
        const auto r = RunScript("store int Level " + std::to_string(c.level) + "\n" + levels.Play() + hand +
                                 "tap 0\n" + hand + "advance 0.5\ntap 0\n" + hand +
                                 "advance 0.6\ntap 0\n" + hand + "advance 0.5\ntap 1\n" + InspectGuides());
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(HandXs(r), (std::vector<double>{c.pickX, c.dropX, c.pickX, c.dropX}));
        for (const char* g : kGuides) EXPECT_EQ(r.Inspects(g).at(0)["visible"], false) << g;
    }
}

TEST(GuideScenario, LevelThreeTeachesTwoMoves) {
    const std::string hand = "inspect Level_3Guide/handImg\n";
    const auto r = RunScript("store int Level 3\n" + ThreePillarLevels().Play() + hand +
                             // first lesson: lift, drop back, lift, move pillar 0 onto 1
                             "tap 0\n" + hand + "advance 0.5\ntap 0\n" + hand + "advance 0.6\ntap 0\n" + hand +
                             "advance 0.5\ntap 1\n" + hand + "inspect Level_3Guide\n" +
                             // second lesson: lift, drop back, lift, move pillar 1 onto 2
                             "advance 0.7\ntap 1\n" + hand + "advance 0.5\ntap 1\n" + hand + "advance 0.6\ntap 1\n" +
                             hand + "advance 0.5\ntap 2\ninspect Level_3Guide\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(HandXs(r), (std::vector<double>{-84, 149, -84, 149, 369, -300, -300, -300}));
    const auto guide = r.Inspects("Level_3Guide");
    ASSERT_EQ(guide.size(), 2u);
    EXPECT_EQ(guide[0]["visible"], true) << "the first move keeps the lesson going";
    EXPECT_EQ(guide[1]["visible"], false) << "the second move ends it";
    EXPECT_EQ(r.Logs("Number次数：1").size(), 1u);
    EXPECT_EQ(r.Logs("Number次数：3").size(), 1u) << "the lift before the second move made it 2";
}

TEST(GuideScenario, ReactivatingTheLevelThreeGuideStartsTheLessonOver) {
    const std::string hand = "inspect Level_3Guide/handImg\n";
    const auto r = RunScript("store int Level 3\n" + ThreePillarLevels().Play() + "tap 0\nadvance 0.5\ntap 1\n" +
                             "advance 0.7\nclick RetryBtn\n" + hand + "advance 0.12\n" + hand + "advance 0.5\ntap 0\n" +
                             hand);
    ASSERT_EQ(r.status, 0);
    // Still at step 1 right after the retry; the guide comes back 0.1 s later at step 0.
    EXPECT_EQ(HandXs(r), (std::vector<double>{369, -84, 149}));
}

TEST(GuideScenario, HandPulsesWhileTheGuideIsShown) {
    std::string samples;
    for (int i = 0; i < 12; ++i) samples += "advance 0.1\ninspect Level_1Guide/handImg\n";
    const auto r = RunScript(ThreePillarLevels().Play() + samples);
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
