// The game as a playable ad runs it: no rewarded-video button anywhere, straight onto the board, the
// HUD clear of the container's close corner.
#include <optional>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/bridge/PemraUtility.h"
#include "game/scene/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Videos off for one test; back on however it ends.
struct NoVideos {
    NoVideos() { game::PemraUtility::videosOffered = false; }
    ~NoVideos() { game::PemraUtility::videosOffered = true; }
};

// Each place that offers a rewarded video, shown with videos and hidden without.
TEST(PlayableSessionScenario, NoRewardedVideoButtonShowsWhereNoVideoCanPlay) {
    struct Case {
        const char* what;
        std::string script;  // after the fixture's Play()
        std::string object;  // inspected at the end
        std::string before;  // lines before the fixture's Play()
    };
    const std::string win = std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay + 0.6) + "\n";
    const std::string offeredSkin =
        R"(store text ItemRoot {"itemList":[{"isSelected":true,"state":"Selected","videoState":0},)"
        R"({"isSelected":false,"state":"Lock","videoState":0},{"isSelected":false,"state":"Lock","videoState":0},)"
        R"({"isSelected":false,"state":"Lock","videoState":0},{"isSelected":false,"state":"Lock","videoState":1}]})"
        "\n";
    const Case cases[] = {
        {"the multiplier offer", win + "inspect adPanel\n", "adPanel", "store int Level 1\n"},
        {"the prize skin's unlock", win + "inspect playVideoBtn\n", "playVideoBtn", "store int Level 1\nstore float process 0.95\n"},
        {"the skip after a retry", "click RetryBtn\nadvance 0.6\ninspect gotoBtn\n", "gotoBtn", "store int Level 2\n"},
        {"the shop's gold for a video", "click ShopBtn\nadvance 0.3\ninspect addCoinBtn\n", "addCoinBtn", ""},
        {"an offered video skin's unlock", "click ShopBtn\nadvance 0.3\ninspect ShopItem_4/unLockBtn\n", "unLockBtn",
         "store int Level 1\n" + offeredSkin},
    };
    const LevelFixture levels(LevelFixture::Repeat(4, 50, 3, 0.1));
    for (const Case& c : cases) {
        for (const bool videos : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (videos ? ", with videos" : ", without videos"));
            std::optional<NoVideos> off;
            if (!videos) off.emplace();
            const auto r = RunScript(c.before + levels.Play() + c.script);
            ASSERT_EQ(r.status, 0);
            const auto seen = r.Inspects(c.object);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0]["visible"], videos);
        }
    }
    EXPECT_TRUE(game::PemraUtility::videosOffered);
}

// Without videos a full bar offers nothing: the win reads as a plain reward with its Continue.
TEST(PlayableSessionScenario, FullBarWithoutVideosContinuesToTheNextLevel) {
    const NoVideos off;
    const LevelFixture levels(LevelFixture::Repeat(3, 50, 3, 0.1));
    const auto r = RunScript("store int Level 1\nstore float process 0.95\n" + levels.Play() + LevelFixture::kWin +
                             "advance 7\ninspect lostBtn\ninspect goldText\nclick continueBtn\nadvance 0.6\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.Host("initVideo").empty() || r.Host("initVideo")[0]["arg"] != "victoryPanel");
    EXPECT_EQ(r.Inspects("lostBtn")[0]["visible"], false);
    EXPECT_EQ(r.Inspects("goldText")[0]["visible"], true);
    EXPECT_EQ(r.Dump()["level"], 2);
}

// Arranged for an ad, play starts on the board; nothing leads back to a start screen (the pause
// button, in the corner where containers put their close control, is left out with it), nor to the
// shop; the victory shade covers a landscape screen too.
TEST(PlayableSessionScenario, ArrangedForAnAdPlayStartsOnTheBoardWithoutPauseOrShop) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 1\n" + levels.Header() + "start\ninspect StopBtn\ninspect ShopBtn\n"));
    run.runner().session().ArrangeForAd();
    ASSERT_TRUE(run.Run("inspect startPanel\ninspect StopBtn\ninspect ShopBtn\ninspect shopPanel\nadvance 0.4\ntap 0\n"
                        "advance 0.5\ndump\ntap 1\nadvance 4\ninspect victoryPanel/Shade\n"));
    const auto r = run.Result();
    EXPECT_EQ(r.Inspects("startPanel")[0]["active"], false);
    for (const char* button : {"StopBtn", "ShopBtn"}) {
        const auto seen = r.Inspects(button);
        ASSERT_EQ(seen.size(), 2u) << button;
        EXPECT_EQ(seen[0]["visible"], true) << button << " shows in the game";
        EXPECT_EQ(seen[1]["visible"], false) << button << " is left out of the ad";
    }
    EXPECT_EQ(r.Inspects("shopPanel")[0]["active"], false);
    EXPECT_EQ(r.Dump()["selected"], 0) << "the first tap reached the board";
    engine::GameObject* shade = run.runner().session().scene().FindActive("victoryPanel/Shade");
    ASSERT_NE(shade, nullptr) << "the victory screen shows";
    ASSERT_NE(shade->GetComponent<engine::RectTransform>(), nullptr);
    const glm::vec2 size = shade->GetComponent<engine::RectTransform>()->size;
    EXPECT_GE(size.x, 1920.0f * 19.5f / 9) << "as wide as a 19.5:9 landscape screen";
    EXPECT_GE(size.y, 1080.0f * 19.5f / 9) << "as high as a 9:19.5 portrait screen";
}

}  // namespace

// Without videos the undo and the hint keep their free uses and then stop: no video badge, no
// request to the host, nothing taken back or shown for free past them.
TEST(PlayableSessionScenario, UndoAndHintStopAtTheirFreeUsesWithoutVideos) {
    const char* rows = R"([{"tall":4,"target":0,"circle":4},{"tall":3,"target":0,"circle":0},)"
                       R"({"tall":2,"target":0,"circle":0},{"tall":4,"target":4,"circle":0}])";
    const LevelFixture levels(std::vector<std::string>(3, LevelFixture::Level(50, 3, 0.1, rows)));
    const std::string pour = "tap 0\nadvance 0.6\ntap 1\nadvance 1.2\n";
    const std::string undo = "click UndoBtn\nadvance 1.2\n";
    const NoVideos off;
    const auto r = RunScript(levels.Play() + pour + undo + pour + undo + pour + undo + pour + undo +
                             "dump\ninspect UndoBtn\ninspect videoIcon\nclick HintBtn\nadvance 0.5\n"
                             "click HintBtn\nadvance 0.5\ninspect HintBtn\ninspect hintVideo\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Dump()["board"][0]["rings"], 1) << "the fourth pour stays: no fourth undo for free";
    EXPECT_EQ(r.Inspects("UndoBtn").back()["interactable"], false);
    EXPECT_EQ(r.Inspects("videoIcon").back()["visible"], false);
    EXPECT_EQ(r.Inspects("HintBtn").back()["interactable"], false);
    EXPECT_EQ(r.Inspects("hintVideo").back()["visible"], false);
    for (const char* message : {"showVideo", "initVideo", "GAReport"})
        for (const auto& sent : r.Host(message))
            EXPECT_TRUE(sent["arg"] != "UndoBtn" && sent["arg"] != "HintBtn" && sent["arg"] != "undo" &&
                        sent["arg"] != "hint")
                << message << " " << sent["arg"];
}
