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

}  // namespace
