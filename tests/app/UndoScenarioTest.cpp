// The HUD's undo: pours taken back one by one to the level's start, three free per level, then one
// per rewarded video, paid once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunResult;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Pillar 0: 4 of 4; pillar 1: empty, 3; pillar 2: empty, 2; pillar 3: a target of 4, never poured
// onto here.
const char* const kRows = R"([{"tall":4,"target":0,"circle":4},{"tall":3,"target":0,"circle":0},)"
                          R"({"tall":2,"target":0,"circle":0},{"tall":4,"target":4,"circle":0}])";

std::string Pour(int from, int to) {
    return "tap " + std::to_string(from) + "\nadvance 0.6\ntap " + std::to_string(to) + "\nadvance 1.2\n";
}
const char* const kUndo = "click UndoBtn\nadvance 1.2\n";

std::vector<int> Rings(const nlohmann::json& state) {
    std::vector<int> rings;
    for (const auto& pillar : state["board"]) rings.push_back(pillar["rings"].get<int>());
    return rings;
}

class UndoScenario : public ::testing::Test {
protected:
    LevelFixture levels_{std::vector<std::string>(3, LevelFixture::Level(50, 3, 0.1, kRows))};
};

TEST_F(UndoScenario, TakesPoursBackOneByOneToTheStartAndTheRingsRestInTheirSlots) {
    StepRun run;
    ASSERT_TRUE(run.Run(levels_.Play() + "inspect UndoBtn\n" + Pour(0, 1) + "dump\n" + Pour(1, 2) + "dump\n" +
                        Pour(2, 0) + "dump\n" + kUndo + "dump\n" + kUndo + "dump\n" + kUndo +
                        "dump\ninspect UndoBtn\ninspect undoText\n"));
    const RunResult r = run.Result();
    const std::vector<std::vector<int>> expected = {
        {1, 3, 0, 0}, {1, 1, 2, 0}, {3, 1, 0, 0},  // the pours
        {1, 1, 2, 0}, {1, 3, 0, 0}, {4, 0, 0, 0},  // taken back
    };
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Rings(r.Dump(static_cast<int>(i))), expected[i]) << i;
    EXPECT_EQ(r.Inspects("UndoBtn").front()["interactable"], false) << "nothing to take back at the start";
    EXPECT_EQ(r.Inspects("UndoBtn").back()["interactable"], false) << "back at the start";
    EXPECT_EQ(r.Inspects("undoText").back()["text"], "0");
    // The rings travelled back like a move: they land with a sound each and stand in their slots.
    EXPECT_EQ(r.Sounds(0).size(), 3u + 2u + 2u + 2u + 2u + 3u);
    const game::GameManager* gm = game::GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    for (const auto& pillarRef : gm->pillarsList) {
        const game::GamePillars* pillar = pillarRef.Get();
        ASSERT_NE(pillar, nullptr);
        const engine::GameObject& holder = *pillar->childParent;
        ASSERT_EQ(static_cast<int>(pillar->childList.size()), holder.childCount());
        for (int c = 0; c < holder.childCount(); ++c)
            EXPECT_NEAR(holder.GetChild(c)->localPosition.y, (holder.childCount() - 1 - c) * game::GamePillars::kRingStep,
                        1e-4);
    }
    // Taken back, the level plays on: the board accepts the next pour.
    ASSERT_TRUE(run.Run(Pour(0, 2) + "dump\n"));
    EXPECT_EQ(Rings(run.Result().Dump()), (std::vector<int>{2, 0, 2, 0}));
}

// Three free undos, then one per video; a video answer pays once.
TEST_F(UndoScenario, AfterThreeFreeUndosEachCostsAVideoThatPaysOnce) {
    const std::string free = Pour(0, 1) + kUndo + Pour(0, 1) + kUndo + Pour(0, 1) + kUndo;
    struct Case {
        const char* what;
        std::string answers;          // after the fourth pour and the press
        std::vector<int> rings;       // at the end
        size_t unpaidLines;           // error lines for a reward with nothing asked
    } cases[] = {
        {"a suss pays the undo", "callback UndoBtn VideoCallback suss\nadvance 1.2\n", {4, 0, 0, 0}, 0},
        {"a second suss pays nothing",
         "callback UndoBtn VideoCallback suss\nadvance 1.2\n" + Pour(0, 1) +
             "callback UndoBtn VideoCallback suss\nadvance 1.2\n",
         {1, 3, 0, 0}, 1},
        {"a suss after a failed video pays nothing",
         "callback UndoBtn VideoCallback false\nadvance 0.1\ncallback UndoBtn VideoCallback suss\nadvance 1.2\n",
         {1, 3, 0, 0}, 1},
        {"no answer yet: nothing taken back", "advance 1\n", {1, 3, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = RunScript(levels_.Play() + free + "inspect undoText\ninspect videoIcon\n" + Pour(0, 1) +
                                      "click UndoBtn\nadvance 0.1\n" + c.answers + "dump\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.Inspects("undoText").back()["visible"], false);
        EXPECT_EQ(r.Inspects("videoIcon").back()["visible"], true);
        ASSERT_EQ(r.Host("showVideo").size(), 1u);
        EXPECT_EQ(r.Host("showVideo")[0]["arg"], "UndoBtn");
        const auto reports = r.Host("GAReport");
        EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](const auto& e) { return e["arg"] == "undo"; }), 1);
        // The video is prepared once the free undos are used up.
        const auto prepared = r.Host("initVideo");
        EXPECT_EQ(std::count_if(prepared.begin(), prepared.end(), [](const auto& e) { return e["arg"] == "UndoBtn"; }),
                  1);
        EXPECT_EQ(Rings(r.Dump()), c.rings);
        EXPECT_EQ(r.Logs("undo: a video reward came with no undo asked for; nothing paid").size(), c.unpaidLines);
    }
}

TEST_F(UndoScenario, UnexpectedStatusesPrepareTheVideoAgainTwiceAndLoadingShowsThePopup) {
    const RunResult r = RunScript(levels_.Play() + Pour(0, 1) + kUndo + Pour(0, 1) + kUndo + Pour(0, 1) + kUndo +
                                  Pour(0, 1) + "click UndoBtn\nadvance 0.1\n"
                                  "callback UndoBtn VideoCallback oops\nadvance 0.1\n"
                                  "callback UndoBtn VideoCallback x\nadvance 0.1\n"
                                  "callback UndoBtn VideoCallback y\nadvance 0.1\n"
                                  "callback UndoBtn VideoCallback loading\nadvance 0.1\ninspect PopupText\n");
    ASSERT_EQ(r.status, 0);
    const auto prepared = r.Host("initVideo");
    // Once when the free undos ran out, then two re-preparations.
    EXPECT_EQ(std::count_if(prepared.begin(), prepared.end(), [](const auto& e) { return e["arg"] == "UndoBtn"; }), 3);
    EXPECT_EQ(r.Inspects("PopupText").back()["text"], "AD is not ready");
}

// With a stack lifted, undo drops it back first and then takes the last pour back, once.
TEST_F(UndoScenario, WithAStackLiftedTheStackDropsBackFirst) {
    for (const int lifted : {1, 0}) {  // the last pour's destination, or another pillar
        SCOPED_TRACE("pillar " + std::to_string(lifted) + " lifted");
        StepRun run;
        ASSERT_TRUE(run.Run(levels_.Play() + Pour(0, 1) + "tap " + std::to_string(lifted) +
                            "\nadvance 0.6\nclick UndoBtn\nadvance 0.2\ndump\nclick UndoBtn\nadvance 1.5\n"
                            "dump\ninspect undoText\n"));
        const RunResult r = run.Result();
        EXPECT_EQ(Rings(r.Dump(0)), (std::vector<int>{1, 3, 0, 0})) << "dropping back";
        EXPECT_EQ(r.Dump(0)["selected"], nullptr);
        EXPECT_EQ(Rings(r.Dump(1)), (std::vector<int>{4, 0, 0, 0}));
        EXPECT_EQ(r.Dump(1)["board"][0]["lifted"], false);
        EXPECT_EQ(r.Inspects("undoText").back()["text"], "2") << "one undo, though pressed twice";
        const game::GameManager* gm = game::GameManager::instance.Get();
        ASSERT_NE(gm, nullptr);
        const engine::GameObject& holder = *gm->pillarsList.at(0)->childParent;
        for (int c = 0; c < holder.childCount(); ++c)
            EXPECT_NEAR(holder.GetChild(c)->localPosition.y, (holder.childCount() - 1 - c) * game::GamePillars::kRingStep,
                        1e-4);
    }
}

// Undo is off while rings move and once the level is won; it never takes back a win or its gold.
TEST_F(UndoScenario, IsOffWhileRingsMoveAndAfterAWin) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<int> rings;
    } cases[] = {
        {"during a move", Pour(0, 1) + "tap 0\nadvance 0.6\ntap 2\nadvance 0.1\n" + kUndo, {0, 3, 1, 0}},
        {"during a lift", Pour(0, 1) + "tap 1\nadvance 0.1\n" + kUndo, {1, 3, 0, 0}},
        {"after the winning pour", Pour(0, 1) + Pour(1, 3) + "tap 0\nadvance 0.4\ntap 3\nadvance 0.1\n" + kUndo,
         {0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = RunScript(levels_.Play() + c.script + "dump\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(Rings(r.Dump()), c.rings);
    }
    // Won: the board stays won, the gold is paid once and the next level gets three free undos.
    const RunResult r = RunScript(levels_.Play() + Pour(0, 3) + kUndo +
                                  "advance 4\nclick continueBtn\nadvance 1\ndump\ninspect undoText\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Host("levelComplete").size(), 1u);
    EXPECT_EQ(r.Dump()["level"], 2);
    EXPECT_EQ(r.Dump()["gold"], 50);
    EXPECT_EQ(r.Inspects("undoText").back()["text"], "3");
}

}  // namespace
