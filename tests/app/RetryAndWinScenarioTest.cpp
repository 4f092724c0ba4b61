// Retry, skip and the win meeting each other in time: one board in play, one count per level.
#include <gtest/gtest.h>

#include "app/core/AppCore.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/scene/BoardPoints.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Three pillars of 3: two rings on the first, a target of 3 on the third; no single move wins.
const std::string kThreePillars =
    R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":0},{"tall":3,"target":3,"circle":0}])";

// The skip video asked for: the skip button shows once the level was retried.
const std::string kAskSkip = "click RetryBtn\nadvance 0.6\nclick gotoBtn\n";

std::vector<int> StoredLevels(const testing_runner::RunResult& r) {
    std::vector<int> values;
    for (const auto& e : r.Events("store"))
        if (e.value("key", "") == "Level") values.push_back(e["value"]);
    return values;
}

TEST(RetryAndWinScenario, RetriesInQuickSuccessionLeaveOneFreshBoard) {
    // The gap between the two retries; 0 is "R R", two presses on consecutive frames.
    for (const double gap : {0.0, 0.1, 0.25, 0.45, 0.6}) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        LevelFixture levels(std::vector<std::string>(3, LevelFixture::Level(50, 3, 0.1, kThreePillars)));
        const std::string wait = gap > 0 ? "advance " + std::to_string(gap) + "\n" : "";
        const auto r = RunScript(levels.Play() + "tap 0\nadvance 0.5\ntap 1\nadvance 1\n" + "click RetryBtn\n" + wait +
                                 "click RetryBtn\nadvance 1\ndump\ninspect mainPos\ninspect outsidePos\n"
                                 "click RetryBtn\nadvance 1\ninspect outsidePos\n"
                                 "tap 0\nadvance 0.5\ntap 1\nadvance 1\ndump\n");
        ASSERT_EQ(r.status, 0);
        const auto fresh = r.Dump(0);
        ASSERT_EQ(fresh["board"].size(), 3u);
        EXPECT_EQ(fresh["board"][0]["rings"], 2);
        EXPECT_EQ(fresh["board"][1]["rings"], 0);
        for (const auto& pillar : fresh["board"]) EXPECT_EQ(pillar["accepting"], true);
        EXPECT_EQ(r.Inspects("mainPos")[0]["children"], 3) << "exactly the pillars of one board";
        EXPECT_EQ(r.Inspects("mainPos")[0]["local"], nlohmann::json::array({0.0, 0.0, 0.0}));
        for (const auto& standby : r.Inspects("outsidePos")) {
            EXPECT_EQ(standby["children"], 0) << "no copy left behind under the standby holder";
            EXPECT_EQ(standby["local"], nlohmann::json::array({30.0, 0.0, 0.0}));
        }
        EXPECT_EQ(r.Dump(1)["board"][1]["rings"], 2) << "the board in play takes moves";
        EXPECT_EQ(r.Host("levelStart").back()["arg"], "1");
    }
}

// Level 1 is won by one move; level 2 is a different board, so the board in play tells them apart.
TEST(RetryAndWinScenario, ARetryOrSkipDuringTheCelebrationCountsTheLevelOnce) {
    struct Case {
        const char* name;
        std::string interference;  // starts this long after the winning tap
        std::string asked = "";    // before the winning move
    };
    const Case cases[] = {
        {"retry during the winning move", "advance 0.1\nclick RetryBtn\n"},
        {"retry right after the win", "advance 0.6\nclick RetryBtn\n"},
        {"retry just before the victory screen", "advance 2.8\nclick RetryBtn\n"},
        {"retry, then a second win on whatever board is in play",
         "advance 0.6\nclick RetryBtn\nadvance 0.6\ntap 0\nadvance 0.5\ntap 1\n"},
        {"a skip video paid during the celebration", "advance 1\ncallback GamePanel VideoCallback suss\n", kAskSkip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFixture levels({LevelFixture::Level(20, 3, 0.1), LevelFixture::Level(30, 3, 0.1, kThreePillars),
                             LevelFixture::Level(40, 3, 0.1, kThreePillars)});
        // Continue is pressed as soon as it can be, also before a late second celebration would end.
        const auto r = RunScript(levels.Play() + c.asked + LevelFixture::kWin + c.interference +
                                 "advance 4\nclick continueBtn\nadvance 4\ndump\ninspect victoryPanel\n");
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.Host("levelComplete").size(), 1u);
        EXPECT_EQ(r.Host("levelComplete")[0]["arg"], "1,0");
        EXPECT_EQ(StoredLevels(r), (std::vector<int>{1, 2})) << "one advance";
        const auto state = r.Dump();
        EXPECT_EQ(state["level"], 2);
        EXPECT_EQ(state["gold"], 20) << "one award";
        EXPECT_EQ(state["board"].size(), 3u) << "the board in play is level 2's";
        EXPECT_EQ(r.Inspects("victoryPanel")[0]["active"], false);
    }
}

// A move leaves eight rings to fall back (a lift of ten takes 0.92 s); the last comes to rest 0.4 s + 7 x 0.02 s after the
// move's second step. A lift tried before then must not pull a ring out of its fall.
TEST(RetryAndWinScenario, TheBoardStaysLockedUntilTheRingsLeftBehindHaveSettled) {
    const std::string rows =
        R"([{"tall":10,"target":0,"circle":10},{"tall":2,"target":0,"circle":0},{"tall":5,"target":5,"circle":0}])";
    for (const double liftAt : {0.62, 0.75, 0.9, 1.0}) {
        SCOPED_TRACE("lift tried " + std::to_string(liftAt) + " s after the move");
        LevelFixture levels(std::vector<std::string>(2, LevelFixture::Level(50, 3, 0.1, rows)));
        StepRun run;
        ASSERT_TRUE(run.Run(levels.Play() + "tap 0\nadvance 1.2\ntap 1\nadvance " + std::to_string(liftAt) +
                            "\ndump\ntap 0\nadvance 1.5\ndump\n"));
        const auto r = run.Result();
        EXPECT_EQ(r.Dump(0)["board"][0]["accepting"], false) << "still settling";
        // The lift tapped while they settle waits for them, then goes through; drop it back.
        EXPECT_EQ(r.Dump(1)["selected"], 0) << "the kept lift was carried out";
        ASSERT_TRUE(run.Run("tap 0\nadvance 1.5\n"));
        game::GameManager* gm = game::GameManager::instance.Get();
        ASSERT_NE(gm, nullptr);
        game::GamePillars* source = gm->pillarsList.at(0).Get();
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(source->childList.size(), 8u);
        int slot = static_cast<int>(source->childList.size()) - 1;  // top ring first
        for (const auto& ring : source->childList) {
            ASSERT_TRUE(ring);
            EXPECT_NEAR(ring->localPosition.y, slot * game::GamePillars::kRingStep, 1e-4) << "ring at slot " << slot;
            --slot;
        }
        // Once settled, the pillar lifts again.
        ASSERT_TRUE(run.Run("tap 0\nadvance 1.2\ndump\n"));
        EXPECT_EQ(run.Result().Dump()["selected"], 0);
    }
}

TEST(RetryAndWinScenario, NoGuideStaysUpPastLevelThreeWhenItsLessonWasSkipped) {
    // Level 3 skipped by video, with its lesson not begun and half done.
    for (const std::string& before : {std::string(""), std::string("tap 0\nadvance 0.5\ntap 1\nadvance 1\n")}) {
        SCOPED_TRACE(before.empty() ? "no move" : "one move");
        LevelFixture levels(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, kThreePillars)));
        const auto r = RunScript("store int Level 3\n" + levels.Play() + "inspect Level_3Guide\n" + kAskSkip + before +
                                 "callback GamePanel VideoCallback suss\nadvance 4\nclick continueBtn\nadvance 1\n"
                                 "inspect Level_3Guide\ntap 0\nadvance 0.5\ntap 1\nadvance 1\n"
                                 "click RetryBtn\nadvance 1\ninspect Level_3Guide\ndump\n");
        ASSERT_EQ(r.status, 0);
        const auto guide = r.Inspects("Level_3Guide");
        ASSERT_EQ(guide.size(), 3u);
        EXPECT_EQ(guide[0]["visible"], true) << "level 3 teaches";
        EXPECT_EQ(guide[1]["visible"], false) << "level 4 begins without it";
        EXPECT_EQ(guide[2]["visible"], false) << "and it does not come back";
        EXPECT_EQ(r.Dump()["level"], 4);
    }
}

// The keys 1 to 9 tap pillars only where a tap would reach the board.
TEST(RetryAndWinScenario, BoardKeysActOnlyWhileNoPanelIsUp) {
    struct Case {
        const char* panel;
        std::string open;
    };
    const Case cases[] = {
        {"start screen", "click StopBtn\nadvance 0.5\n"},
        {"victory screen", std::string(LevelFixture::kWin) + "advance 4\n"},
        {"shop", "click ShopBtn\nadvance 0.5\n"},
        {"settings", "click StopBtn\nadvance 0.5\nclick settingBtn\nadvance 0.5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        LevelFixture levels(LevelFixture::Repeat(3));
        StepRun run;
        ASSERT_TRUE(run.Run(levels.Play()));
        EXPECT_TRUE(game::BoardKeyPoint(0).has_value()) << "the board takes keys with no panel up";
        EXPECT_TRUE(game::BoardKeyPoint(1).has_value());
        EXPECT_FALSE(game::BoardKeyPoint(2).has_value()) << "no third pillar";
        ASSERT_TRUE(run.Run(c.open));
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(game::BoardKeyPoint(i).has_value()) << "pillar " << i;
    }
}

// The victory screen covers the board: the keys press nothing there, not "Get X3" over a pillar.
TEST(RetryAndWinScenario, BoardKeysOnTheVictoryScreenStartNoVideo) {
    LevelFixture levels(LevelFixture::Repeat(3));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + LevelFixture::kWin + "advance 4\n"));
    engine::Scene& scene = run.runner().session().scene();
    bool covered = false;
    for (int i = 0; i < 2; ++i)
        if (auto point = game::PillarScreenPoint(i)) covered = covered || scene.events().RaycastUI(*point) != nullptr;
    ASSERT_TRUE(covered) << "the screen's buttons and card lie over the pillars";
    for (const char key : {'1', '2', '3'}) {
        run.runner().core().Event(app::AppEvent::KeyDown(key));
        run.runner().RunFrames(1);
    }
    ASSERT_TRUE(run.Run("advance 0.5\n"));
    EXPECT_TRUE(run.Result().Host("showVideo").empty());
    EXPECT_EQ(run.Result().Logs("1----").size(), 0u) << "no offer was touched";
}

}  // namespace
