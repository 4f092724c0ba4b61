// The soak's board checks must see each kind of damage they exist for, and nothing on a healthy
// board.
#include "app/soak/BoardInvariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "tests/app/LevelFixture.h"

namespace {

using testing_runner::LevelFixture;
using testing_runner::StepRun;

// Goes through the GameManager singleton, so a level must be running before the call. An index
// past the last pillar throws from `at` instead of reading a stray pointer.
game::GamePillars& Pillar(int i) { return *game::GameManager::instance->pillarsList.at(static_cast<size_t>(i)); }
engine::GameObject& Ring(int pillar, int i) { return *Pillar(pillar).childParent->GetChild(i); }

TEST(BoardInvariantsTest, SeesEachKindOfDamage) {
    struct Case {
        const char* name;
        // Runs after Watch has recorded the healthy board, so what it changes is judged against
        // that record.
        std::function<void(StepRun&)> damage;
        const char* report;  // the start of the expected line; null: nothing broken
    };
    const Case cases[] = {
        {"healthy board", [](StepRun&) {}, nullptr},
        {"ring below the base", [](StepRun&) { Ring(0, 1).localPosition.y = -0.2f; }, "pillar 0: ring 1 at height"},
        {"ring lost",
         [](StepRun& run) {
             // One frame of 1/60 s follows the Destroy, so the check counts the rings after the
             // scene has run: 1 left against the 2 recorded by Watch.
             run.runner().session().scene().Destroy(&Ring(0, 0));
             run.runner().Advance(1.0 / 60);
         },
         "rings not conserved: 1 on the board, 2 at its start"},
        {"ring list out of step", [](StepRun&) { Pillar(0).childList.pop_back(); }, "pillar 0: ring list (1)"},
        {"ring list in another order",
         [](StepRun&) { std::swap(Pillar(0).childList[0], Pillar(0).childList[1]); }, "pillar 0: ring list (2)"},
    };
    const LevelFixture levels(LevelFixture::Repeat(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case keeps one case's damage off the next one's board.
        StepRun run;
        ASSERT_TRUE(run.Run(levels.Play()));
        const game::GameManager& gm = *game::GameManager::instance;
        soak::BoardInvariants invariants;
        // Watching must come before the damage: the starting count of 2 is what the lost ring is
        // measured against.
        invariants.Watch(gm);
        EXPECT_EQ(invariants.rings(), 2);
        c.damage(run);
        std::vector<std::string> broken;
        const bool ok = invariants.Check(gm, broken);
        EXPECT_EQ(ok, c.report == nullptr);
        if (c.report) {
            // Stops here on an empty list, since the next line reads `broken[0]`.
            ASSERT_FALSE(broken.empty());
            // `rfind` from position 0 matches only at the start, so the rest of the report may
            // vary.
            EXPECT_EQ(broken[0].rfind(c.report, 0), 0u) << broken[0];
        } else {
            EXPECT_TRUE(broken.empty()) << broken.front();
        }
    }
}

// After the board swap the watched board is gone: nothing is judged until Watch is called again.
TEST(BoardInvariantsTest, JudgesOnlyTheWatchedBoard) {
    const LevelFixture levels(LevelFixture::Repeat(2));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play()));
    soak::BoardInvariants invariants;
    invariants.Watch(*game::GameManager::instance);
    ASSERT_TRUE(run.Run("click RetryBtn\nadvance 0.7\n"));
    // Looked up after the retry, because the manager that was being watched belongs to the old
    // board.
    const game::GameManager& gm = *game::GameManager::instance;
    EXPECT_FALSE(invariants.Watching(gm));
    // A ring at -1 is damage that a watched board reports. The first Check still passes, and the
    // same ring fails the second one, so the earlier silence came from the board being unwatched
    // and not from a healthy ring.
    Ring(0, 0).localPosition.y = -1;
    std::vector<std::string> broken;
    EXPECT_TRUE(invariants.Check(gm, broken));
    invariants.Watch(gm);
    EXPECT_FALSE(invariants.Check(gm, broken));
}

}  // namespace
