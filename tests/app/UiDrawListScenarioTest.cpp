// The UI draw lists of the game's real screens, built headless: each screen's whole UI is a few
// batches over the atlas, a screen that closes stops emitting, and a still screen repeats its list
// exactly (what the window's redraw-or-not test relies on).
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/ui/UiFrame.h"
#include "game/art/SpriteArt.h"
#include "tests/app/RunnerHarness.h"

namespace {

using testing_runner::StepRun;

constexpr glm::ivec2 kTarget{540, 960};
// The scripts advance after each click to give the screen time to settle before its list is built.
// Victory is reached by real taps on 0 and 1, followed by a longer wait.
const char* const kBoard = "store int Level 5\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\n";
const char* const kWon = "start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.8\ntap 1\nadvance 6\n";
const char* const kShop = "store int Gold 420\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\nclick ShopBtn\nadvance 1.5\n";

// Builds UI frames from a run's live scene without a window. It is handed the address of the
// session's resources, so the tests declare the run first and it outlives this object.
struct Ui {
    engine::UiFrame frame;
    explicit Ui(StepRun& run) {
        std::string error;
        opened = frame.OpenFont(run.runner().files(), "fonts/DejaVuSans-Bold.ttf", error);
        game::SpriteArt::Install(frame.sprites());
        frame.sprites().SetResources(&run.runner().session().resources());
    }
    // Returns a reference to the frame's own list, which the next call builds anew. A caller that
    // wants to compare two moments has to copy the result.
    const engine::UiDrawList& Build(StepRun& run) {
        frame.Build(run.runner().session().scene(), kTarget);
        return frame.list();
    }
    bool opened = false;
};

TEST(UiDrawListScenario, EveryScreensWholeUiIsAtMostEightBatches) {
    struct Case {
        const char* name;
        const char* script;
    } const cases[] = {{"board", kBoard}, {"victory", kWon}, {"shop", kShop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRun run;
        ASSERT_TRUE(run.Run(c.script));
        Ui ui(run);
        ASSERT_TRUE(ui.opened);
        const engine::UiDrawList& list = ui.Build(run);
        // The lower bound keeps an empty or nearly empty list from passing the batch limit below.
        EXPECT_GT(list.quads(), 20);
        EXPECT_LE(list.batches.size(), 8u);
        // Running end of the vertices covered so far. Each batch must start exactly there: after
        // one with first 0 and count 120, the next must have first 120. The final total must match
        // the vertex count, so none are left over.
        int drawn = 0;
        for (const engine::UiBatch& b : list.batches) {
            EXPECT_LT(b.page, ui.frame.atlas().pageCount());
            EXPECT_EQ(b.first, drawn) << "batches leave out or repeat vertices";
            drawn += b.count;
        }
        EXPECT_EQ(drawn, static_cast<int>(list.vertices.size()));
    }
}

TEST(UiDrawListScenario, ClosingTheShopTakesItsQuadsAwayAndAStillScreenRepeatsItsList) {
    StepRun run;
    ASSERT_TRUE(run.Run(kBoard));
    Ui ui(run);
    // Copies, not references, since the same Ui builds all the lists in this test.
    const engine::UiDrawList board = ui.Build(run);
    ASSERT_TRUE(run.Run("click ShopBtn\nadvance 1.5\n"));
    const engine::UiDrawList shop = ui.Build(run);
    EXPECT_GT(shop.quads(), board.quads() + 50) << "the shop's cards are not drawn";
    // No command runs between the two builds, so any difference would come from the building
    // itself.
    EXPECT_EQ(ui.Build(run), shop) << "a still screen must give the same list";
    ASSERT_TRUE(run.Run("click backBtn\nadvance 1.5\n"));
    const engine::UiDrawList closed = ui.Build(run);
    EXPECT_LT(closed.quads(), shop.quads() - 50) << "board " << board.quads() << ", shop " << shop.quads();
}

}  // namespace
