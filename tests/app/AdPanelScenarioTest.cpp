// The victory screen's reward multiplier and the number counter, driven through the runner.
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/Scene.h"
#include "game/bridge/PemraUtility.h"
#include "game/screens/TextValueChange.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Opens the victory screen of the stored level; afterwards the script is at the opening + `after`.
std::string WinAndWait(double after) {
    // The wait counts from the winning tap, so kWin has to come first in the script; `after` is
    // then measured from the moment the screen opens.
    return std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay + after) + "\n";
}

// Matches the whole "arg" text, so host calls of the same name made with another argument stay out
// of the totals. Each event passed in must have an "arg" key, because a const json lookup does not
// tolerate a missing one.
size_t Count(const std::vector<nlohmann::json>& events, const std::string& arg) {
    size_t n = 0;
    for (const auto& e : events) n += e["arg"] == arg;
    return n;
}

TEST(AdPanelScenario, WatchedVideoMultipliesTheAwardAndStartsTheNextLevel) {
    struct Case {
        int boost;
        const char* report;  // "GAReport" sent, or null
    };
    const Case cases[] = {{3, "3t"}, {5, "5t"}, {2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("boost " + std::to_string(c.boost));
        const LevelFixture levels(LevelFixture::Repeat(3, 40, c.boost));
        const auto r = RunScript("store int Level 1\nstore int Gold 100\n" + levels.Play() + WinAndWait(1) +
                                 "click adPanel\ncallback adPanel VideoCallback suss\nadvance 0.6\ninspect goldText\n"
                                 "inspect adPanel\ninspect victoryPanel\ninspect gold\ndump\n");
        ASSERT_EQ(r.status, 0);
        // The multiple includes the plain award instead of coming on top of it: boost 3 gives 100
        // + 120 = 220, not 260.
        const int total = 100 + 40 * c.boost;
        EXPECT_EQ(r.Logs("回调方法：suss").size(), 1u);
        EXPECT_EQ(r.Logs("回调成功").size(), 1u);
        EXPECT_EQ(r.Inspects("goldText")[0]["text"], "+" + std::to_string(40 * c.boost));
        EXPECT_EQ(r.Dump()["gold"], total);
        EXPECT_EQ(r.Dump()["store"]["Gold"], total);
        EXPECT_EQ(r.Inspects("gold")[0]["text"], std::to_string(total)) << "the HUD shows the new total";
        const auto reports = r.Host("GAReport");
        if (c.report) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0]["arg"], c.report);
            EXPECT_EQ(r.Logs(c.report).size(), 1u);
        } else {
            EXPECT_TRUE(reports.empty());
        }
        // Level 1 sent a "levelStart" of its own, so only the last one tells that level 2 began.
        EXPECT_EQ(r.Host("levelStart").back()["arg"], "2") << "the next level started";
        EXPECT_EQ(r.Inspects("adPanel")[0]["active"], false);
        EXPECT_EQ(r.Inspects("victoryPanel")[0]["active"], false);
    }
}

// No callback is sent here. With a host the gold therefore stays at the win's 100 + 40 = 140 until
// a video is reported; without one the click itself raises it to 100 + 40 * 3 = 220.
TEST(AdPanelScenario, ClickAsksTheHostForAVideoOrPaysAtOnceWithoutOne) {
    const LevelFixture levels(LevelFixture::Repeat(3, 40, 3));
    for (const bool host : {true, false}) {
        SCOPED_TRACE(host ? "with a host" : "without a host");
        StepRun run;
        ASSERT_TRUE(run.Run("store int Level 1\nstore int Gold 100\n" + levels.Play() + WinAndWait(1)));
        // Set between two Run calls on the same game, so the switch takes effect after the win and
        // before the click. It is static and is therefore set on every pass.
        game::PemraUtility::isAd = host;
        ASSERT_TRUE(run.Run("click adPanel\nadvance 0.1\ndump\n"));
        const auto r = run.Result();
        EXPECT_EQ(r.Logs("翻倍接口调用").size(), host ? 1u : 0u);
        EXPECT_EQ(Count(r.Host("showVideo"), "adPanel"), host ? 1u : 0u);
        EXPECT_EQ(r.Dump()["gold"], host ? 140 : 220);
    }
}

TEST(AdPanelScenario, StreakSweepsAndBackgroundPulsesUntilThePanelCloses) {
    const LevelFixture levels(LevelFixture::Repeat(3, 40, 3));
    // The panel is activated 0.5 s after the opening.
    const auto r = RunScript(levels.Play() + WinAndWait(2.0) + "inspect lightImg\ninspect bgImg\nadvance 1.7\n"
                             "inspect lightImg\nclick continueBtn\ninspect lightImg\ninspect bgImg\nadvance 0.5\n"
                             "inspect lightImg\n");
    ASSERT_EQ(r.status, 0);
    const auto light = r.Inspects("lightImg"), bg = r.Inspects("bgImg");
    // The four readings are taken 2.0 s and 3.7 s after the opening, right after the Continue
    // click, and 0.5 s later. The background is read only at the first and third of these moments.
    ASSERT_EQ(light.size(), 4u);
    const double halfway = light[0]["local"][0];
    EXPECT_GT(halfway, 0.0);
    EXPECT_LT(halfway, 340.0);
    const double pulse = bg[0]["scale"][0];
    EXPECT_GT(pulse, 1.0);
    EXPECT_LE(pulse, 1.1 + 1e-6);
    const double restarted = light[1]["local"][0];
    EXPECT_LT(restarted, 0.0) << "each loop starts again from the left";
    EXPECT_EQ(light[2]["local"], nlohmann::json::array({-360.0, 0.0, 0.0}));
    EXPECT_EQ(bg[1]["scale"], nlohmann::json::array({1.0, 1.0, 1.0}));
    // A tween still running would have moved the streak away from -360 during the last 0.5 s.
    EXPECT_EQ(light[3]["local"], nlohmann::json::array({-360.0, 0.0, 0.0})) << "its tweens were stopped";
}

// Every activation prepares a video; a paid video does not reset the retry count.
TEST(AdPanelScenario, EachActivationPreparesAVideoAndThePaidVideoKeepsTheCount) {
    // Failures a and b each cause a re-send. After the paid video and a second win, failure c is
    // logged but sends nothing more, which gives 1 + 2 + 1 = 4 requests against three failure
    // logs. Had the payment reset the count, c would have caused a fifth.
    const LevelFixture levels(LevelFixture::Repeat(4, 40, 3));
    const auto r = RunScript(levels.Play() + WinAndWait(1) +
                             "callback adPanel VideoCallback a\nadvance 0.05\ncallback adPanel VideoCallback b\n"
                             "advance 0.05\nclick adPanel\ncallback adPanel VideoCallback suss\nadvance 0.6\n" + WinAndWait(1) +
                             "callback adPanel VideoCallback c\nadvance 0.05\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Count(r.Host("initVideo"), "adPanel"), 4u) << "two activations and two re-sends";
    EXPECT_EQ(r.Logs("失败，奖励不翻倍！").size(), 3u);
}

TEST(TextValueChangeScenario, CountsWholeNumbersUpOverOneSecond) {
    const LevelFixture levels(LevelFixture::Repeat(2));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Header() + "start\n"));
    game::TextValueChange* counter = game::TextValueChange::instance.Get();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->text);
    engine::Scene& scene = run.runner().session().scene();
    const double began = scene.time();
    counter->ChangeGold(12, 57);
    int last = 12;
    // Stays negative if the end value is never shown, which makes the final time check fail.
    double reached = -1;
    // Runs 0.2 s past the expected end, so a counter that overshoots or moves on after 57 is
    // noticed too.
    while (scene.time() - began < 1.2) {
        run.runner().Advance(1.0 / 60);
        const std::string text = counter->text->text;
        const int value = std::stoi(text);
        // stoi stops at the first character that is not a digit, so "12.5" would read as 12;
        // turning the number back into text exposes such a fraction.
        ASSERT_EQ(std::to_string(value), text);
        EXPECT_GE(value, last);
        EXPECT_LE(value, 57);
        last = value;
        if (value == 57 && reached < 0) reached = scene.time() - began;
    }
    EXPECT_EQ(counter->text->text, "57");
    // The tolerance is a little more than one frame of 1/60 s, about 0.017 s.
    EXPECT_NEAR(reached, 1.0, 0.02) << "the last step lands on the end value";
}

}  // namespace
