// How the rewarded-video receivers of the HUD and the victory screen answer the host's statuses.
#include <iterator>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// The same run of statuses to every receiver: three unexpected ones, "loading", two more
// unexpected ones around "false".
const char* const kStatuses[] = {"oops", "", "x", "loading", "again", "false", "more"};

TEST(VideoStatusScenario, EachReceiverRetriesAndReportsAsItsOwnRulesSay) {
    struct Case {
        const char* receiver;
        std::string setup;     // makes the receiver's object active
        size_t resends;        // "initVideo" to the receiver after the statuses
        size_t errorLines;     // "失败，奖励不翻倍！"
    };
    const LevelFixture levels(LevelFixture::Repeat(3));
    const std::string victory = levels.Play() + LevelFixture::kWin + "advance 3.7\n";
    const Case cases[] = {
        // Two re-sends for a run of failures; "loading" does not reset the count.
        {"GamePanel", levels.Play(), 2, 0},
        {"victoryPanel", victory, 2, 0},
        // The multiplier panel resets its count on "loading" and logs every failure.
        {"adPanel", victory, 4, 5},
        {"addCoinBtn", levels.Play() + "click ShopBtn\nadvance 0.3\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receiver);
        std::string script = c.setup + "dump\n";
        for (const char* status : kStatuses) {
            script += std::string("callback ") + c.receiver + " VideoCallback " + status + "\nadvance 0.05\n"
                      "inspect PopupText\ninspect Popupwindow\n";
        }
        const auto r = RunScript(script);
        ASSERT_EQ(r.status, 0);
        const double statusesFrom = r.Events("dump").at(0)["t"];
        size_t resends = 0;
        for (const auto& prepare : r.Host("initVideo"))
            if (prepare["t"].get<double>() > statusesFrom && prepare["arg"] == c.receiver) ++resends;
        EXPECT_EQ(resends, c.resends);
        EXPECT_EQ(r.Logs("失败，奖励不翻倍！").size(), c.errorLines);
        // Every failure says so in the popup window, the unexpected ones included.
        const auto popups = r.Inspects("PopupText");
        const auto windows = r.Inspects("Popupwindow");
        ASSERT_EQ(popups.size(), std::size(kStatuses));
        for (size_t i = 0; i < popups.size(); ++i) {
            const std::string status = kStatuses[i];
            const char* said = status == "loading" ? "AD is not ready" : status == "false" ? "Failed to get reward" : "AD error";
            EXPECT_EQ(popups[i]["text"], said) << status;
            EXPECT_EQ(windows[i]["visible"], true) << status;
        }
        for (const auto& report : r.Host("GAReport"))
            EXPECT_LT(report["t"].get<double>(), statusesFrom) << "no failure grants a reward: " << report["arg"];
    }
}

// A paid skip resets the HUD's count, so later failures may re-send twice again.
TEST(VideoStatusScenario, PaidSkipResetsTheHudRetryCount) {
    const LevelFixture levels(LevelFixture::Repeat(4));
    std::string fail3;
    for (int i = 0; i < 3; ++i) fail3 += "callback GamePanel VideoCallback error\nadvance 0.05\n";
    // The skip video is asked for after a retry, which prepares one video itself.
    const auto r = RunScript(levels.Play() + "click RetryBtn\nadvance 0.6\nclick gotoBtn\n" + fail3 +
                             "callback GamePanel VideoCallback suss\nadvance 4\n"
                             "click continueBtn\nadvance 0.6\n" + fail3);
    ASSERT_EQ(r.status, 0);
    size_t resends = 0;
    for (const auto& prepare : r.Host("initVideo"))
        if (prepare["arg"] == "GamePanel") ++resends;
    EXPECT_EQ(resends, 5u);
    EXPECT_EQ(r.Logs("执行跳关").size(), 1u);
}

// Answers to a receiver that is no longer shown are dropped by the engine; an answer that reaches a
// destroyed receiver's handler does nothing.
TEST(VideoStatusScenario, AnswersToClosedOrDestroyedReceiversDoNothing) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + LevelFixture::kWin + "advance 4\nclick continueBtn\nadvance 0.6\n"
                        "callback victoryPanel VideoCallback suss\ncallback adPanel VideoCallback suss\nadvance 0.1\n"
                        "dump\n"));
    auto r = run.Result();
    EXPECT_EQ(r.Logs("Host callback VideoCallback dropped: no active object named \"victoryPanel\"").size(), 1u);
    EXPECT_EQ(r.Logs("Host callback VideoCallback dropped: no active object named \"adPanel\"").size(), 1u);
    EXPECT_TRUE(r.Host("GAReport").empty());
    EXPECT_EQ(r.Dump()["gold"], 50) << "no multiplier was paid";

    engine::Scene& scene = run.runner().session().scene();
    game::GameManager* gm = game::GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    engine::GameObject* screen = gm->victoryPanel.Get();
    ASSERT_NE(screen, nullptr);
    std::function<void(const std::string&)> handler;
    for (const auto& component : screen->components())
        if (const auto* h = component->FindHostMethod("VideoCallback")) handler = *h;
    ASSERT_TRUE(handler);
    scene.Destroy(screen);
    run.runner().Advance(0.05);
    EXPECT_FALSE(gm->victoryPanel) << "the reference reads as none";
    handler("suss");
    handler("other");
    run.runner().Advance(0.05);
    r = run.Result();
    EXPECT_TRUE(r.Host("GAReport").empty());
    for (const auto& prepare : r.Host("initVideo")) EXPECT_NE(prepare["arg"], "victoryPanel");
}

}  // namespace
