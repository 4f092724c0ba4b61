// The back key (Escape on the desktop) in the game: the panel on top closes, else play pauses to the
// start screen, else the host decides through its static "onBackPressed" with no argument.
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "game/screens/BackKey.h"
#include "tests/app/LevelFixture.h"
#include "tests/app/RunnerHarness.h"

using testing_runner::LevelFixture;
using testing_runner::StepRun;

namespace {

TEST(BackKeyScenario, ClosesThePanelOnTopElsePausesElseHandsTheKeyToTheHost) {
    struct Case {
        const char* name;
        const char* before;    // script after the level is in play and the start screen is away
        const char* object;    // what the key moves
        const char* property;  // "local" (x) or "scale" (x)
        double after;          // its value once the key's slide is over
        size_t suspends;       // "GAReport" "suspend" (the pause button) sent by the key
        size_t hostCalls;      // "onBackPressed" sent by the key
    };
    const Case cases[] = {
        {"in play: pauses", "", "startPanel", "local", 0.0, 1, 0},
        {"shop open: closes it", "click ShopBtn\nadvance 0.3\n", "shopPanel", "local", 1080.0, 0, 0},
        {"paused: the host decides", "click StopBtn\nadvance 0.4\n", "startPanel", "local", 0.0, 0, 1},
        {"settings over the start screen: closes them", "click StopBtn\nadvance 0.4\nclick settingBtn\nadvance 0.3\n",
         "settingPanel", "scale", 0.0, 0, 0},
    };
    const LevelFixture levels(LevelFixture::Repeat(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRun run;
        ASSERT_TRUE(run.Run(levels.Play() + "advance 0.4\n" + c.before));
        const size_t suspendsBefore = run.Result().Logs("suspend").size();
        const size_t hostBefore = run.Result().Host("onBackPressed").size();

        game::BackKey::Press();
        ASSERT_TRUE(run.Run(std::string("advance 0.4\ninspect ") + c.object + "\n"));
        const auto r = run.Result();
        EXPECT_EQ(r.Logs("suspend").size() - suspendsBefore, c.suspends);
        const auto calls = r.Host("onBackPressed");
        ASSERT_EQ(calls.size() - hostBefore, c.hostCalls);
        for (const auto& call : calls) EXPECT_TRUE(call["arg"].is_null()) << "called with no argument at all";
        EXPECT_EQ(r.Inspects(c.object).back()[c.property][0], c.after);
    }
}

// While a level is being won the key never slides the start screen in: it does nothing during the
// celebration and before Continue has grown in, and then exactly what Continue does.
TEST(BackKeyScenario, DuringAWinWaitsForContinueAndThenContinues) {
    struct Case {
        const char* name;
        double afterWin;      // seconds from the winning tap to the key
        bool victoryOpen;     // the victory screen shows 0.4 s after the key
        size_t levelStarts;   // "levelStart" sent by the key
    };
    const Case cases[] = {
        {"celebration", 1.0, false, 0},
        {"victory screen, Continue still growing", LevelFixture::kVictoryDelay + 0.6, true, 0},
        {"victory screen, Continue shown", LevelFixture::kVictoryDelay + 1.0, false, 1},
    };
    const LevelFixture levels(LevelFixture::Repeat(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRun run;
        ASSERT_TRUE(run.Run(levels.Play() + LevelFixture::kWin + "advance " + std::to_string(c.afterWin) + "\n"));
        const size_t startsBefore = run.Result().Host("levelStart").size();
        game::BackKey::Press();
        ASSERT_TRUE(run.Run("advance 0.4\ninspect startPanel\ninspect victoryPanel\n"));
        const auto r = run.Result();
        EXPECT_TRUE(r.Logs("suspend").empty()) << "no pause";
        EXPECT_TRUE(r.Host("onBackPressed").empty());
        EXPECT_EQ(r.Inspects("startPanel").back()["local"][0], 1080.0) << "the start screen stays away";
        EXPECT_EQ(r.Inspects("victoryPanel").back()["visible"], c.victoryOpen);
        EXPECT_EQ(r.Host("levelStart").size() - startsBefore, c.levelStarts);
    }
}

}  // namespace
