// The HUD, the start screen and the popup window, driven through the scenario runner.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;

namespace {

// The store lines run before `start`, so the labels must come from stored values and not from
// defaults. The start screen is left up, since the script never clicks it away.
TEST(HudScenario, LabelsShowTheStoredLevelAndGoldAndTheSkipIsHidden) {
    // Eight records keep the stored level 7 inside the list, whether levels are counted from 0 or
    // from 1.
    const LevelFixture levels(LevelFixture::Repeat(8));
    const auto r = RunScript("store int Level 7\nstore int Gold 350\n" + levels.Header() +
                             "start\ninspect levelText\ninspect gold\ninspect gotoBtn\n");
    ASSERT_EQ(r.status, 0);
    // The match is exact, including the two spaces before the number.
    EXPECT_EQ(r.Inspects("levelText")[0]["text"], "Level  7");
    EXPECT_EQ(r.Inspects("gold")[0]["text"], "350");
    EXPECT_EQ(r.Inspects("gotoBtn")[0]["visible"], false);
}

// The gold label follows the store, refreshed when the victory screen closes, not when it opens.
TEST(HudScenario, GoldLabelIsRefreshedFromTheStoreAtContinue) {
    // Award 50 with boost 0 makes the expected sum plain: 100 stored + 50 won = 150.
    const LevelFixture levels(LevelFixture::Repeat(3, 50, 0));
    // Advancing 4 s outlasts kVictoryDelay (3 s), so the first look at the label and the click on
    // continueBtn both happen with the victory screen open.
    const auto r = RunScript("store int Level 1\nstore int Gold 100\n" + levels.Play() + LevelFixture::kWin +
                             "advance 4\ninspect gold\nclick continueBtn\ninspect gold\n");
    ASSERT_EQ(r.status, 0);
    const auto labels = r.Inspects("gold");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]["text"], "100");
    EXPECT_EQ(labels[1]["text"], "150");
}

// The panel's local x tells where it is: 1080 is off to the side, 0 is in place. Four looks follow
// one round trip: away, 0.15 s into the slide, 0.35 s after the pause, and 0.35 s after the
// restart.
TEST(HudScenario, PauseSlidesTheStartScreenBackAndStartSlidesItAway) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    const auto r = RunScript(levels.Play() + "inspect startPanel\nclick StopBtn\nadvance 0.15\ninspect startPanel\n"
                             "advance 0.2\ninspect startPanel\nclick startBtn\nadvance 0.35\ninspect startPanel\n");
    ASSERT_EQ(r.status, 0);
    // Exactly one report also shows that neither click on startBtn, the one in Play() or the later
    // one, sends its own.
    ASSERT_EQ(r.Host("GAReport").size(), 1u);
    EXPECT_EQ(r.Host("GAReport")[0]["arg"], "suspend");
    EXPECT_EQ(r.Logs("suspend").size(), 1u);
    const auto panel = r.Inspects("startPanel");
    ASSERT_EQ(panel.size(), 4u);
    EXPECT_EQ(panel[0]["local"][0], 1080.0);
    // Strict bounds on both sides prove that the panel moves gradually; a jump would already read
    // 0 here.
    const double midway = panel[1]["local"][0];
    EXPECT_GT(midway, 0.0);
    EXPECT_LT(midway, 1080.0);
    EXPECT_EQ(panel[2]["local"][0], 0.0);
    EXPECT_EQ(panel[3]["local"][0], 1080.0);
}

// The shop opens showing the stored gold, its buy button usable from 300 gold on.
TEST(HudScenario, ShopButtonReportsAndSlidesTheShopIn) {
    struct Case {
        int gold;
        bool canBuy;
    };
    // 299 is the largest whole amount still short of 300, so it pins the lower side of the limit.
    const Case cases[] = {{350, true}, {299, false}};
    const LevelFixture levels(LevelFixture::Repeat(3));
    for (const Case& c : cases) {
        SCOPED_TRACE("gold " + std::to_string(c.gold));
        const auto r = RunScript("store int Level 1\nstore int Gold " + std::to_string(c.gold) + "\n" + levels.Play() +
                                 "click ShopBtn\nadvance 0.25\ninspect shopPanel\ninspect coinText\ninspect buyBtn\n");
        ASSERT_EQ(r.status, 0);
        // A failed ASSERT leaves the whole test, not just this round of the loop, so later cases
        // are then not run.
        ASSERT_EQ(r.Host("GAReport").size(), 1u);
        EXPECT_EQ(r.Host("GAReport")[0]["arg"], "shop");
        EXPECT_EQ(r.Logs("shop").size(), 1u);
        const auto shop = r.Inspects("shopPanel").at(0);
        EXPECT_EQ(shop["visible"], true);
        EXPECT_EQ(shop["local"][0], 0.0);
        EXPECT_EQ(r.Inspects("coinText").at(0)["text"], std::to_string(c.gold));
        EXPECT_EQ(r.Inspects("buyBtn").at(0)["interactable"], c.canBuy);
    }
}

// Opened from the start screen, without startBtn being clicked first. The panel is hidden by a
// scale of zero and must reach full size within 0.25 s.
TEST(HudScenario, SettingsButtonGrowsTheSettingsPanel) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    const auto r = RunScript(levels.Header() + "start\ninspect settingPanel\nclick settingBtn\nadvance 0.25\n"
                             "inspect settingPanel\n");
    ASSERT_EQ(r.status, 0);
    const auto panel = r.Inspects("settingPanel");
    ASSERT_EQ(panel.size(), 2u);
    EXPECT_EQ(panel[0]["scale"], nlohmann::json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(panel[1]["scale"], nlohmann::json::array({1.0, 1.0, 1.0}));
}

// Each message's own 2 s hide the window, whatever was shown since.
TEST(HudScenario, PopupHidesTwoSecondsAfterEachCall) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    const std::string look = "inspect Popupwindow\ninspect PopupText\n";
    // Counted from the first call, the looks fall at 0.1, 1.6, 2.05 and 3.65 s, and the second
    // call comes at 1.5 s. The first call's hide is due at 2.0 s and the second's at 3.5 s, so the
    // third look finds the window hidden although the second message is only 0.55 s old.
    const auto r = RunScript(levels.Play() + "callback GamePanel VideoCallback loading\nadvance 0.1\n" + look +
                             "advance 1.4\ncallback GamePanel VideoCallback false\nadvance 0.1\n" + look +
                             "advance 0.45\n" + look + "advance 1.6\n" + look);
    ASSERT_EQ(r.status, 0);
    const auto window = r.Inspects("Popupwindow"), text = r.Inspects("PopupText");
    ASSERT_EQ(window.size(), 4u);
    EXPECT_EQ(window[0]["visible"], true);
    EXPECT_EQ(text[0]["text"], "AD is not ready");
    EXPECT_EQ(window[1]["visible"], true);
    EXPECT_EQ(text[1]["text"], "Failed to get reward");
    EXPECT_EQ(window[2]["visible"], false) << "hidden 2 s after the first call";
    EXPECT_EQ(window[3]["visible"], false);
}

// A host that answers with failures in a flood shows the popup again and again: one routine hides
// it at each message's 2 s, so frames stay as cheap as after one message.
TEST(HudScenario, AFloodOfPopupMessagesKeepsOneHidingRoutine) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    testing_runner::StepRun run;
    // The 3 s let routines begun at the start of play settle, so that `before` is a steady
    // baseline.
    ASSERT_TRUE(run.Run(levels.Play() + "advance 3\n"));
    game::GameManager* gm = game::GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    // `run` keeps the same game alive between scripts, so this reference stays good and the count
    // can be read midway.
    engine::Scene& scene = gm->scene();
    const int before = scene.coroutines().RunningCount();
    std::string flood;  // one message a frame for a second
    for (int i = 0; i < 60; ++i) flood += "callback GamePanel VideoCallback false\nadvance 0.005\n";
    ASSERT_TRUE(run.Run(flood));
    // A routine for each message would give before + 60 here.
    EXPECT_EQ(scene.coroutines().RunningCount(), before + 1);
    // The flood lasts about 1 s, so 1.1 s more is about 2.1 s after the first message, just past
    // its hide. The further 2 s outlast the last message's hide, due at about 3 s, so the routine
    // can end.
    ASSERT_TRUE(run.Run("inspect Popupwindow\nadvance 1.1\ninspect Popupwindow\nadvance 2\n"));
    const auto window = run.Result().Inspects("Popupwindow");
    ASSERT_EQ(window.size(), 2u);
    EXPECT_EQ(window[0]["visible"], true);
    EXPECT_EQ(window[1]["visible"], false) << "the first message's 2 s hide it";
    // Back at the baseline: the hiding routine ends once no message is waiting.
    EXPECT_EQ(scene.coroutines().RunningCount(), before);
}

}  // namespace
