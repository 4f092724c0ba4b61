// The hint button and the tutorial hand that follows the board, driven through the scenario runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GuideHand.h"
#include "game/core/HintBtn.h"
#include "game/core/LevelSolver.h"
#include "game/scene/BoardFrame.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

constexpr int kHidden = -2;  // the hand is not shown
constexpr int kOnRetry = -3; // the hand points at the retry button

// What a hand points at: a pillar of the board, kOnRetry, or kHidden.
int HandTarget(engine::Scene& scene, const std::string& hand) {
    engine::GameObject* h = scene.FindActive(hand);
    if (!h || !h->activeInHierarchy()) return kHidden;
    const auto* pointer = h->GetComponent<game::GuideHand>();
    if (!pointer) return kHidden;
    if (engine::GameObject* button = pointer->button.Get()) return button->name() == "RetryBtn" ? kOnRetry : kHidden;
    return pointer->pillar;
}

std::string Tap(int pillar) { return "tap " + std::to_string(pillar) + "\n"; }

// Follows the hand: taps the pillar it points at, then the one it points at next, until the level is
// won or `moves` moves are made. Returns the moves made; fails on a refused move.
int FollowHand(StepRun& run, const std::string& hand, int moves, const std::string& beforeEachMove = "") {
    engine::Scene& scene = run.runner().session().scene();
    for (int made = 0; made < moves; ++made) {
        if (!run.Result().Host("levelComplete").empty()) return made;
        EXPECT_TRUE(run.Run(beforeEachMove + "advance 0.1\n"));
        const int from = HandTarget(scene, hand);
        EXPECT_GE(from, 0) << "move " << made;
        if (from < 0) return made;
        EXPECT_TRUE(run.Run(Tap(from) + "advance 1.3\n"));  // ten rings take a second to lift
        const int to = HandTarget(scene, hand);
        EXPECT_GE(to, 0) << "move " << made;
        EXPECT_NE(to, from) << "move " << made;
        if (to < 0) return made;
        EXPECT_TRUE(run.Run(Tap(to) + "advance 1.5\n"));
    }
    return moves;
}

int OptimalMoves(int level) {
    const game::GameManager* gm = game::GameManager::instance.Get();
    const game::PourPuzzle puzzle = game::PourPuzzle::FromLevel(gm->levelData.levels.at(static_cast<size_t>(level - 1)));
    game::LevelSolver solver;
    return solver.Solve(puzzle).optimalMoves;
}

// On shipped levels: the free hint, then one paid video per move, lead to the win in the fewest
// moves, with no move refused; "GAReport" "hint" goes out with each video asked for.
TEST(HintScenario, FollowingHintAfterHintWinsShippedLevelsInTheFewestMoves) {
    for (const int level : {4, 7, 11, 60}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StepRun run;
        ASSERT_TRUE(run.Run("store int Level " + std::to_string(level) + "\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\n"));
        const int optimal = OptimalMoves(level);
        ASSERT_GT(optimal, 0);
        ASSERT_TRUE(run.Run("click HintBtn\n"));
        int made = FollowHand(run, "hintHand", 1);
        made += FollowHand(run, "hintHand", optimal + 2 - made,
                           "click HintBtn\nadvance 0.1\ncallback HintBtn VideoCallback suss\n");
        EXPECT_EQ(made, optimal);
        const auto r = run.Result();
        EXPECT_EQ(r.Host("levelComplete").size(), 1u);
        EXPECT_TRUE(r.Sounds(game::GameManager::kRefusedSound).empty());
        size_t paid = 0;
        for (const auto& report : r.Host("GAReport")) paid += report["arg"] == "hint" ? 1 : 0;
        EXPECT_EQ(paid, static_cast<size_t>(optimal - 1));
        size_t videos = 0;
        for (const auto& video : r.Host("showVideo")) videos += video["arg"] == "HintBtn" ? 1 : 0;
        EXPECT_EQ(videos, static_cast<size_t>(optimal - 1));
    }
}

// Three rings, a pillar of 1 and a target of 2: one ring onto the small pillar, then two onto the target.
const char* const kTwoMoves =
    R"([{"tall":3,"target":0,"circle":3},{"tall":1,"target":0,"circle":0},{"tall":3,"target":2,"circle":0}])";

TEST(HintScenario, AVideoAnswerPaysOneHintAndOnlyWhenOneWasAsked) {
    const LevelFixture levels(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, kTwoMoves)));
    const std::string level = "store int Level 5\n" + levels.Play();
    const std::string useFree = "click HintBtn\nadvance 0.1\n";
    const std::string askVideo = "click HintBtn\nadvance 0.1\n";
    const std::string suss = "callback HintBtn VideoCallback suss\nadvance 0.1\n";
    struct Case {
        const char* name;
        std::string script;
        size_t shown;    // hints shown, the free one included
        size_t asked;    // "GAReport" "hint" with "showVideo" "HintBtn"
        size_t unasked;  // error lines for answers with no request
        bool handShown;
    };
    const Case cases[] = {
        {"suss before anything was asked", suss, 0, 0, 1, false},
        {"suss after the free hint only", useFree + "tap 0\nadvance 0.8\ntap 1\nadvance 1.5\n" + suss, 1, 0, 1, false},
        {"one asked, two suss", useFree + askVideo + suss + suss, 2, 1, 1, true},
        {"failed, then a late suss", useFree + askVideo + "callback HintBtn VideoCallback false\nadvance 0.1\n" + suss, 1, 1,
         1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRun run;
        ASSERT_TRUE(run.Run(level + c.script));
        const auto r = run.Result();
        size_t shown = 0, unasked = 0;
        for (const auto& line : r.Events("log")) {
            const std::string text = line["text"];
            shown += text.rfind("hint: ", 0) == 0 && text.find(" onto ") != std::string::npos ? 1 : 0;
            unasked += text.find("with no hint asked for") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(unasked, c.unasked);
        size_t reports = 0, videos = 0;
        for (const auto& report : r.Host("GAReport")) reports += report["arg"] == "hint" ? 1 : 0;
        for (const auto& video : r.Host("showVideo")) videos += video["arg"] == "HintBtn" ? 1 : 0;
        EXPECT_EQ(reports, c.asked);
        EXPECT_EQ(videos, c.asked);
        EXPECT_EQ(HandTarget(run.runner().session().scene(), "hintHand") >= 0, c.handShown);
    }
}

TEST(HintScenario, VideoFailuresShowThePopupAndUnexpectedOnesRetryTwice) {
    const LevelFixture levels(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, kTwoMoves)));
    std::string script = "store int Level 5\n" + levels.Play() + "click HintBtn\nadvance 0.1\n";
    for (const char* status : {"loading", "false"})
        script += std::string("click HintBtn\nadvance 0.1\ncallback HintBtn VideoCallback ") + status +
                  "\nadvance 0.1\ninspect PopupText\n";
    script += "dump\n";
    for (int i = 0; i < 3; ++i) script += "click HintBtn\nadvance 0.1\ncallback HintBtn VideoCallback oops\nadvance 0.1\n";
    const auto r = RunScript(script);
    ASSERT_EQ(r.status, 0);
    const auto popups = r.Inspects("PopupText");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]["text"], "AD is not ready");
    EXPECT_EQ(popups[1]["text"], "Failed to get reward");
    const double failuresFrom = r.Events("dump").at(0)["t"];
    size_t resends = 0;
    for (const auto& prepare : r.Host("initVideo"))
        if (prepare["arg"] == "HintBtn" && prepare["t"].get<double>() > failuresFrom) ++resends;
    EXPECT_EQ(resends, 2u);
    size_t shown = 0;
    for (const auto& line : r.Events("log")) shown += line["text"].get<std::string>().rfind("hint: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(shown, 1u) << "only the free hint: no failure pays one";
}

// Caps 2, 2, 2, a target of 1 on the middle pillar, a ring on each side: pouring the left ring onto
// the right pillar leaves a pair that every pour carries whole, so no win is left.
const char* const kDeadEnd =
    R"([{"tall":2,"target":0,"circle":1},{"tall":2,"target":1,"circle":0},{"tall":2,"target":0,"circle":1}])";

TEST(HintScenario, ABoardWithNoWinLeftSaysSoAndPointsAtRetryForFree) {
    const LevelFixture levels(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, kDeadEnd)));
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 5\n" + levels.Play() + "tap 0\nadvance 0.5\ntap 2\nadvance 1.2\n"
                        "click HintBtn\nadvance 0.1\ninspect PopupText\n"));
    engine::Scene& scene = run.runner().session().scene();
    EXPECT_EQ(HandTarget(scene, "hintHand"), kOnRetry);
    const auto r = run.Result();
    ASSERT_EQ(r.Inspects("PopupText").size(), 1u);
    EXPECT_EQ(r.Inspects("PopupText")[0]["text"], game::HintBtn::kNoSolution);
    EXPECT_TRUE(r.Host("showVideo").empty());
    const auto* hint = scene.FindActive("HintBtn")->GetComponent<game::HintBtn>();
    EXPECT_TRUE(hint->offer().HasFree()) << "a hint that shows no move costs nothing";
    // The retry brings a fresh board; the hand goes.
    ASSERT_TRUE(run.Run("click RetryBtn\nadvance 1\n"));
    EXPECT_EQ(HandTarget(scene, "hintHand"), kHidden);
}

TEST(HintScenario, TheHintHandFollowsLiftsAndGoesWithTheNextMove) {
    // kTwoMoves with a second stack of three on a fourth pillar.
    const std::string rows = R"([{"tall":3,"target":0,"circle":3},{"tall":1,"target":0,"circle":0},)"
                             R"({"tall":3,"target":2,"circle":0},{"tall":3,"target":0,"circle":3}])";
    const LevelFixture levels(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, rows)));
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 5\n" + levels.Play()));
    engine::Scene& scene = run.runner().session().scene();
    ASSERT_TRUE(run.Run("inspect hintText\ninspect hintVideo\n"));
    EXPECT_EQ(run.Result().Inspects("hintText").at(0)["visible"], true);
    EXPECT_EQ(run.Result().Inspects("hintVideo").at(0)["visible"], false);
    std::vector<int> seen;
    // A pillar lifted instead of the hint's is pointed at to drop it back; any move ends the hint.
    for (const char* step : {"click HintBtn\nadvance 0.1\n", "tap 3\nadvance 0.8\n", "tap 3\nadvance 0.8\n",
                             "tap 0\nadvance 0.8\n", "tap 1\nadvance 0.1\n"}) {
        ASSERT_TRUE(run.Run(step));
        seen.push_back(HandTarget(scene, "hintHand"));
    }
    // Three rings onto the pillar of 1, then the two left onto the target of 2.
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 0, 1, kHidden}));
    // The button's badge said the free hint was left; now it shows that the next costs a video.
    ASSERT_TRUE(run.Run("inspect hintText\ninspect hintVideo\n"));
    const auto after = run.Result();
    EXPECT_EQ(after.Inspects("hintText").back()["visible"], false);
    EXPECT_EQ(after.Inspects("hintVideo").back()["visible"], true);
}

TEST(HintScenario, PressedWhileRingsMoveNothingHappens) {
    const LevelFixture levels(std::vector<std::string>(6, LevelFixture::Level(50, 3, 0.1, kTwoMoves)));
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 5\n" + levels.Play() + "tap 0\nadvance 0.5\ntap 1\nclick HintBtn\nadvance 0.1\n"));
    EXPECT_EQ(HandTarget(run.runner().session().scene(), "hintHand"), kHidden);
    const auto* hint = run.runner().session().scene().FindActive("HintBtn")->GetComponent<game::HintBtn>();
    EXPECT_TRUE(hint->offer().HasFree());
}

// The tutorial levels as shipped: a move away from the lesson turns the hand to a solution from the
// board as it stands; following it wins without a refused move.
TEST(HintScenario, TutorialHandShowsASolutionOnceTheBoardLeavesTheLesson) {
    struct Case {
        int level;
        std::string offLesson;
        int movesLeft;  // the fewest moves to a win from there
    };
    const Case cases[] = {
        // The 4-stack onto the left pillar instead of the third: the lesson's next move would pour
        // onto a full pillar.
        {3, "tap 1\nadvance 1\ntap 0\nadvance 1.5\n", 3},
        // The four rings onto the small middle pillar instead of the left one.
        {2, "tap 2\nadvance 1\ntap 1\nadvance 1.5\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string guide = "Level_" + std::to_string(c.level) + "Guide/handImg";
        StepRun run;
        ASSERT_TRUE(run.Run("store int Level " + std::to_string(c.level) +
                            "\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\n" + c.offLesson));
        EXPECT_GE(HandTarget(run.runner().session().scene(), guide), 0) << "the guide stays up";
        EXPECT_EQ(FollowHand(run, guide, c.movesLeft + 1), c.movesLeft);
        const auto r = run.Result();
        EXPECT_EQ(r.Host("levelComplete").size(), 1u);
        EXPECT_TRUE(r.Sounds(game::GameManager::kRefusedSound).empty());
    }
}

TEST(HintScenario, TutorialHandPointsAtRetryWhenTheBoardLeftTheLessonIntoADeadEnd) {
    const LevelFixture levels(std::vector<std::string>(4, LevelFixture::Level(50, 3, 0.1, kDeadEnd)));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + "tap 0\nadvance 0.5\ntap 2\nadvance 1.2\n"));
    EXPECT_EQ(HandTarget(run.runner().session().scene(), "Level_1Guide/handImg"), kOnRetry);
}

// Once level 3 is won the tutorial hands never show again, also when the game starts over at
// level 1 after the last level.
TEST(HintScenario, TutorialHandsStayHiddenOnceLevelThreeIsDone) {
    const LevelFixture levels(LevelFixture::Repeat(4));
    const testing_runner::ScratchDir data;
    const std::string store = data.path().string();
    const auto won = RunScript("store int Level 3\n" + levels.Play() + LevelFixture::kWin +
                               "advance 4\nclick continueBtn\nadvance 1\ndump\n", store);
    ASSERT_EQ(won.status, 0);
    EXPECT_EQ(won.Dump()["store"]["TutorialDone"], 1);
    const auto again = RunScript("store int Level 1\n" + levels.Play() + "inspect Level_1Guide\n", store);
    ASSERT_EQ(again.status, 0);
    ASSERT_EQ(again.Inspects("Level_1Guide").size(), 1u);
    EXPECT_EQ(again.Inspects("Level_1Guide")[0]["visible"], false);
    // A fresh player still gets the lesson.
    const auto fresh = RunScript("store int Level 1\n" + levels.Play() + "inspect Level_1Guide\n");
    ASSERT_EQ(fresh.Inspects("Level_1Guide").size(), 1u);
    EXPECT_EQ(fresh.Inspects("Level_1Guide")[0]["visible"], true);
}

}  // namespace

namespace {

// The hint button sits in the bottom row beside the others, below the space the board and its count
// badges are framed in (the level check keeps every shipped board inside it), at the screenshots'
// size and at the full virtual screen that every device's safe area is fitted around.
TEST(HintScenario, HintButtonStaysBelowTheBoardsSpaceAndClearOfTheOtherButtons) {
    for (const glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 1920)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        StepRun run;
        ASSERT_TRUE(run.Run("store int Level 11\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\nclick RetryBtn\nadvance 1\n"));
        engine::Scene& scene = run.runner().session().scene();
        scene.SetScreenSize(screen);
        ASSERT_TRUE(run.Run("advance 0.1\n"));
        // Screen rectangles: left, top, right, bottom in pixels.
        auto rectOf = [&](const std::string& name) {
            engine::GameObject* o = scene.FindActive(name);
            EXPECT_NE(o, nullptr) << name;
            const glm::vec4 r = o ? o->GetComponent<engine::RectTransform>()->CanvasRect() : glm::vec4(0);
            const glm::vec2 a = scene.events().CanvasToScreen({r.x, r.y}), b = scene.events().CanvasToScreen({r.z, r.w});
            return glm::vec4(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        };
        const glm::vec4 hint = rectOf("HintBtn");
        EXPECT_GE(hint.y, game::BoardFrame::kFreeBottom * screen.y / 1920.0f) << "below the board's space";
        EXPECT_LE(hint.z, screen.x);
        EXPECT_LE(hint.w, screen.y);
        for (const char* other : {"RetryBtn", "StopBtn", "ShopBtn", "gotoBtn", "UndoBtn"}) {
            const glm::vec4 r = rectOf(other);
            const bool apart = hint.z <= r.x || r.z <= hint.x || hint.w <= r.y || r.w <= hint.y;
            EXPECT_TRUE(apart) << other;
        }
    }
}

}  // namespace

namespace {

// On a tutorial level one hand shows at a time: the lesson's hand steps aside while a hint shows.
TEST(HintScenario, TheTutorialHandStepsAsideWhileAHintShows) {
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 3\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\n"));
    engine::Scene& scene = run.runner().session().scene();
    const std::string lesson = "Level_3Guide/handImg";
    EXPECT_EQ(HandTarget(scene, lesson), 1);
    ASSERT_TRUE(run.Run("click HintBtn\nadvance 0.1\n"));
    const int from = HandTarget(scene, "hintHand");
    EXPECT_GE(from, 0);
    EXPECT_EQ(HandTarget(scene, lesson), kHidden);
    ASSERT_TRUE(run.Run(Tap(from) + "advance 1\n"));
    const int to = HandTarget(scene, "hintHand");
    ASSERT_GE(to, 0);
    ASSERT_TRUE(run.Run(Tap(to) + "advance 1.5\n"));
    EXPECT_EQ(HandTarget(scene, "hintHand"), kHidden);
    EXPECT_GE(HandTarget(scene, lesson), 0) << "the lesson's hand is back after the move";
}

}  // namespace

namespace {

// An undo takes the board back off the lesson's path (the lesson had moved on): the hand then shows
// a move of a solution from the board as it stands, and the hint's hand goes with the undo.
TEST(HintScenario, AfterAnUndoTheHandsShowAMoveThatCanBeMade) {
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 3\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\n"
                        "tap 1\nadvance 1\ntap 2\nadvance 1.5\nclick HintBtn\nadvance 0.1\n"));
    engine::Scene& scene = run.runner().session().scene();
    EXPECT_GE(HandTarget(scene, "hintHand"), 0);
    ASSERT_TRUE(run.Run("click UndoBtn\nadvance 1.5\n"));
    EXPECT_EQ(HandTarget(scene, "hintHand"), kHidden);
    const std::string lesson = "Level_3Guide/handImg";
    EXPECT_EQ(FollowHand(run, lesson, 3), 2) << "two pours win level 3 from its start";
    const auto r = run.Result();
    EXPECT_EQ(r.Host("levelComplete").size(), 1u);
    EXPECT_TRUE(r.Sounds(game::GameManager::kRefusedSound).empty());
}

}  // namespace
