// Level completion, the board swap, retry and skip, driven through the scenario runner.
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/PemraUtility.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EffectsModel.h"
#include "game/scene/BoardCameraPose.h"
#include "game/scene/BoardFrame.h"
#include "game/core/GameManager.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Three pillars of 3: two rings on the first, a target of 3 on the third; a move from pillar 0 to
// pillar 1 does not win.
const std::string kThreePillars =
    R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":0},{"tall":3,"target":3,"circle":0}])";

// Returns the positions in the order the scene is walked, which the celebration test relies on
// when it compares them by index. An empty result means that no effect object exists.
std::vector<glm::vec3> EffectPositions(engine::Scene& scene) {
    std::vector<glm::vec3> out;
    scene.ForEachObject([&](engine::GameObject& o) {
        if (o.GetComponent<game::EffectsModel>()) out.push_back(o.position());
    });
    return out;
}

// Times here count from the levelComplete call. Each event is bracketed by a check 0.05 seconds
// before and after it: effects appear at 1, the victory screen opens at 2.5 and the effects are
// gone at 5.5.
TEST(FlowScenario, CelebrationShowsThreeEffectsOpensTheVictoryScreenAndClearsUp) {
    LevelFixture levels(LevelFixture::Repeat(8));
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 7\n" + levels.Play() + LevelFixture::kWin + "advance 0.5\n"));
    engine::Scene& scene = run.runner().session().scene();
    const auto complete = run.Result().Host("levelComplete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0]["arg"], "7,0");
    const double t0 = complete[0]["t"];
    // Advances by what is still missing up to t0 + t, so rounding in earlier steps does not add
    // up. The moment asked for must lie ahead of the scene time, so calls go in rising order.
    auto advanceTo = [&](double t) { run.runner().Advance(t0 + t - scene.time()); };

    advanceTo(0.95);
    EXPECT_TRUE(EffectPositions(scene).empty());
    advanceTo(1.05);
    // Placed for the camera's resting pose, moved as far as the framing moved the camera.
    const glm::vec3 shift = scene.events().mainCamera()->gameObject().position() -
                            glm::vec3(game::camera::kPositionX, game::camera::kPositionY, game::camera::kPositionZ);
    // With no shift, the comparison below would also pass for effects that ignore the framing, so
    // the camera must really have moved.
    EXPECT_GT(glm::length(shift), 0.1f) << "the board is framed";
    // Listed from the lowest burst to the highest, the order in which the effects are expected in
    // the scene.
    const std::vector<glm::vec3> places = {{0, -1.5f, -7}, {0, 0, -7}, {0, 1.5f, -7}};
    const std::vector<glm::vec3> seen = EffectPositions(scene);
    ASSERT_EQ(seen.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_NEAR(glm::distance(seen[i], places[i] + shift), 0.0f, 1e-4f) << i;
        // On screen where the resting pose shows the burst's own place.
        const auto onScreen = scene.events().mainCamera()->WorldToScreenPoint(seen[i]);
        ASSERT_TRUE(onScreen.has_value()) << i;
        // Projecting the unshifted place through the default pose gives the expected screen point.
        // Camera and burst move together, so the two points must agree within half a unit.
        const glm::vec2 resting = game::BoardFrame::Project(game::BoardFrame::DefaultPose(), places[i]);
        EXPECT_NEAR(glm::distance(*onScreen, resting), 0.0f, 0.5f) << i;
    }
    advanceTo(2.45);
    EXPECT_FALSE(scene.FindActive("victoryPanel"));
    EXPECT_TRUE(run.Result().Sounds(2).empty()) << "no victory sound yet";
    // Clip 0 is counted before the victory screen opens, so only the sounds of the winning moves
    // are in the trace.
    EXPECT_EQ(run.Result().Sounds(0).size(), 2u) << "the two landings";
    advanceTo(2.55);
    EXPECT_TRUE(scene.FindActive("victoryPanel"));
    const auto sounds = run.Result().Events("sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back()["clip"], 2) << "the victory sound";
    EXPECT_EQ(run.Result().Sounds(2).size(), 1u);
    // The effects outlive the opening of the victory screen by about three seconds, so opening it
    // must not remove them.
    advanceTo(5.45);
    EXPECT_EQ(EffectPositions(scene).size(), 3u);
    advanceTo(5.55);
    EXPECT_TRUE(EffectPositions(scene).empty());
}

TEST(FlowScenario, ContinueAnnouncesTheNextLevelAndSwapsTheBoards) {
    LevelFixture levels(LevelFixture::Repeat(8));
    // The level starts at 7, so the next one is 8, the last of the fixture. The first pair of
    // inspects falls in the middle of the slide, 0.25 seconds after the click, and the second pair
    // after its end.
    const auto r = RunScript("store int Level 7\n" + levels.Play() + LevelFixture::kWin +
                             "advance 7\nclick continueBtn\nadvance 0.25\ninspect mainPos\ninspect outsidePos\n"
                             "advance 0.3\ninspect mainPos\ninspect outsidePos\ninspect levelText\n"
                             "inspect victoryPanel\ndump\n");
    ASSERT_EQ(r.status, 0);
    const auto starts = r.Host("levelStart");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["arg"], "8");
    const auto board = r.Inspects("mainPos"), standby = r.Inspects("outsidePos");
    ASSERT_EQ(board.size(), 2u);
    ASSERT_EQ(standby.size(), 2u);
    // Index 0 of a local position is x. The boards travel 30 units, so a value strictly between
    // the end points shows a slide under way instead of a jump.
    const double midOut = board[0]["local"][0], midIn = standby[0]["local"][0];
    EXPECT_LT(midOut, -1.0) << "the old board slides out to the left";
    EXPECT_GT(midOut, -30.0);
    EXPECT_GT(midIn, 0.0) << "the next board slides in from the right";
    EXPECT_LT(midIn, 30.0);
    // Both holders return to their resting places, the standby one at x 30 and empty, because the
    // new pillars now hang under the main one. The next swap starts from this state.
    EXPECT_EQ(board[1]["local"], nlohmann::json::array({0.0, 0.0, 0.0}));
    EXPECT_EQ(standby[1]["local"], nlohmann::json::array({30.0, 0.0, 0.0}));
    EXPECT_EQ(standby[1]["children"], 0);
    // The old board's pillars were destroyed before the new ones arrived: exactly the new ones remain.
    EXPECT_EQ(board[1]["children"], 2);
    const auto state = r.Dump();
    ASSERT_EQ(state["board"].size(), 2u);
    EXPECT_EQ(state["board"][0]["rings"], 2);
    EXPECT_EQ(state["board"][1]["rings"], 0);
    EXPECT_EQ(state["board"][0]["accepting"], true);
    EXPECT_EQ(r.Inspects("levelText")[0]["text"], "Level  8");
    EXPECT_EQ(r.Inspects("victoryPanel")[0]["active"], false);
}

// The skip button is shown by a retry and hidden by the change of level, so it is inspected once
// after each. Dump 0 is the board after the move, dump 1 the one after the retry, and the last
// dump the next level.
TEST(FlowScenario, RetryRebuildsTheLevelAndOffersTheSkipUntilTheLevelChanges) {
    LevelFixture levels(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, kThreePillars)));
    const auto r = RunScript("store int Level 5\n" + levels.Play() +
                             "tap 0\nadvance 0.5\ntap 1\nadvance 1\ndump\n"
                             "click RetryBtn\nadvance 0.6\ndump\ninspect gotoBtn\n"
                             "click gotoBtn\ncallback GamePanel VideoCallback suss\nadvance 7\n"
                             "click continueBtn\nadvance 0.6\ninspect gotoBtn\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Dump(0)["board"][1]["rings"], 2) << "a move was made before the retry";
    // Exactly two reports are expected over the whole run, restart for the retry and then skip for
    // the skipped level.
    ASSERT_EQ(r.Host("GAReport").size(), 2u);
    EXPECT_EQ(r.Host("GAReport")[0]["arg"], "restart");
    EXPECT_EQ(r.Logs("restart").size(), 1u);
    const auto prepare = r.Host("initVideo");
    ASSERT_GE(prepare.size(), 1u);
    EXPECT_EQ(prepare[0]["arg"], "GamePanel");
    // One start each for the first play, the retry and the level after the skip: 5, 5, 6.
    const auto starts = r.Host("levelStart");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1]["arg"], "5") << "the retry announces the same level";
    EXPECT_EQ(starts[2]["arg"], "6");
    EXPECT_EQ(r.Dump(1)["level"], 5);
    EXPECT_EQ(r.Dump(1)["board"][0]["rings"], 2) << "a fresh copy of the level";
    EXPECT_EQ(r.Dump(1)["board"][1]["rings"], 0);
    const auto skip = r.Inspects("gotoBtn");
    ASSERT_EQ(skip.size(), 2u);
    EXPECT_EQ(skip[0]["visible"], true) << "offered after the retry";
    EXPECT_EQ(skip[1]["visible"], false) << "hidden again on the next level";
    EXPECT_EQ(r.Host("GAReport")[1]["arg"], "skip");
    // The skip goes through one video, and the scripted suss callback stands for its success; the
    // level counts as completed after that.
    ASSERT_EQ(r.Host("showVideo").size(), 1u);
    EXPECT_EQ(r.Host("showVideo")[0]["arg"], "GamePanel");
    EXPECT_EQ(r.Logs("执行跳关").size(), 1u);
    EXPECT_EQ(r.Host("levelComplete")[0]["arg"], "5,0");
    EXPECT_EQ(r.Dump()["level"], 6);
}

TEST(FlowScenario, SkipWithoutAHostCompletesTheLevelAtOnce) {
    LevelFixture levels(std::vector<std::string>(3, LevelFixture::Level(50, 3, 0.1, kThreePillars)));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + "click RetryBtn\nadvance 0.6\n"));
    // The flag is switched between two scripts, after the retry has brought up the skip button,
    // which is why this test uses StepRun.
    game::PemraUtility::isAd = false;
    // The victory screen opens 2.5 seconds after completion, so 3.1 seconds are enough for the
    // dump to see level 2.
    ASSERT_TRUE(run.Run("click gotoBtn\nadvance 3.1\ndump\n"));
    const auto r = run.Result();
    ASSERT_EQ(r.Host("levelComplete").size(), 1u);
    // The log line marks the moment of the click. Equal times, with no tolerance, show that
    // completion does not wait for a later frame.
    const double clicked = r.Logs("执行跳关").at(0)["t"];
    EXPECT_EQ(r.Host("levelComplete")[0]["t"], clicked);
    EXPECT_TRUE(r.Host("showVideo").empty());
    for (const auto& report : r.Host("GAReport")) EXPECT_NE(report["arg"], "skip");
    EXPECT_EQ(r.Dump()["level"], 2) << "the victory screen opened and advanced the level";
}

// The last level won: the opening starts over at level 1, yet shows the values of the level just
// won, and the player's gold is kept, in the store and in memory alike.
TEST(FlowScenario, StartOverAfterTheLastLevelShowsTheLastLevelAndKeepsTheGold) {
    // The two levels differ in gold, multiplier and progress, so values taken from level 1 after
    // the start over would show up as 50, X3 or 0.25.
    LevelFixture levels({LevelFixture::Level(50, 3, 0.25), LevelFixture::Level(70, 5, 0.4)});
    const auto r = RunScript("store int Level 2\nstore int Gold 100\nstore float process 0.2\n" + levels.Play() +
                             LevelFixture::kWin +
                             "advance 3.7\ndump\ninspect goldText\ninspect getText\ninspect adText\n"
                             "click adPanel\ncallback adPanel VideoCallback suss\nadvance 0.6\ndump\ninspect gold\n");
    ASSERT_EQ(r.status, 0);
    const auto opened = r.Dump(0);
    EXPECT_EQ(opened["level"], 1);
    EXPECT_EQ(opened["store"]["Level"], 1);
    // The stored 100 plus the 70 of the level just won.
    EXPECT_EQ(opened["gold"], 170);
    EXPECT_EQ(opened["store"]["Gold"], 170);
    EXPECT_EQ(r.Inspects("goldText")[0]["text"], "+70");
    EXPECT_EQ(r.Inspects("getText")[0]["text"], "Get X5");
    EXPECT_EQ(r.Inspects("adText")[0]["text"], "350");
    // The start over emptied the bar, so the progress is the last level's share alone.
    EXPECT_EQ(r.Logs("当前完成进度为：0.4").size(), 1u);
    // The stored 0.2 must be gone: had the bar not been emptied, 0.2 + 0.4 would give 0.6.
    EXPECT_FLOAT_EQ(opened["store"]["process"].get<float>(), 0.4f);
    ASSERT_EQ(r.Logs("5t").size(), 1u);
    const auto paid = r.Dump(1);
    // The video pays 70 x 5 = 350 in place of the plain 70, not on top of it: 100 + 350 = 450,
    // which adds 280 to the 170 already held.
    EXPECT_EQ(paid["gold"], 450);
    EXPECT_EQ(paid["store"]["Gold"], 450);
    EXPECT_EQ(r.Inspects("gold")[0]["text"], "450");
    EXPECT_EQ(r.Host("levelStart").back()["arg"], "1");
    EXPECT_EQ(paid["board"].size(), 2u);
}

// A retry swaps the board out while a move runs on it: the move's second step finds its pillars
// gone and must leave the fresh board alone.
TEST(FlowScenario, RetryDuringAMoveLeavesTheFreshBoardPlayable) {
    LevelFixture levels(std::vector<std::string>(2, LevelFixture::Level(50, 3, 0.1, kThreePillars)));
    // No time passes between the retry click and the tap on pillar 1, so the move starts on the
    // old board while it is being replaced. The following second lets both the swap and the rest
    // of the move run out.
    const auto r = RunScript(levels.Play() + "tap 0\nadvance 0.5\nclick RetryBtn\ntap 1\nadvance 1\ndump\n"
                             "tap 0\nadvance 0.5\ntap 1\nadvance 0.6\ndump\n");
    ASSERT_EQ(r.status, 0);
    // The line is logged once for the move on the old board and once for the later move on the
    // fresh one. Without the first, the test would not have exercised the overlap.
    EXPECT_EQ(r.Logs("当前目标位置可以下落3个").size(), 2u) << "the move on the old board did start";
    const auto fresh = r.Dump(0);
    ASSERT_EQ(fresh["board"].size(), 3u);
    EXPECT_EQ(fresh["board"][0]["rings"], 2);
    EXPECT_EQ(fresh["board"][1]["rings"], 0);
    // A selection left over from the old board would make the next tap act as a move instead of a
    // lift.
    EXPECT_EQ(fresh["selected"], nullptr);
    for (const auto& pillar : fresh["board"]) EXPECT_EQ(pillar["accepting"], true);
    EXPECT_TRUE(r.Host("levelComplete").empty());
    EXPECT_EQ(r.Dump(1)["board"][1]["rings"], 2) << "the fresh board takes moves";
}

// Calls the manager's methods directly instead of clicking, and reads the trace after each call
// without advancing time, so both must take effect at once.
TEST(FlowScenario, SceneControlsSkipAndCloseTheGuides) {
    LevelFixture levels(LevelFixture::Repeat(3));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play()));
    engine::Scene& scene = run.runner().session().scene();
    game::GameManager* gm = game::GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    // A guide has to be open first, or finding them all closed below would prove nothing.
    ASSERT_TRUE(scene.FindActive("Level_1Guide"));
    gm->ReStartactive();
    EXPECT_EQ(run.Result().Logs("关闭").size(), 1u);
    for (const auto& guide : gm->levelGuide) EXPECT_FALSE(guide->activeSelf());
    gm->Skip();
    const auto complete = run.Result().Host("levelComplete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0]["arg"], "1,0");
}

}  // namespace
