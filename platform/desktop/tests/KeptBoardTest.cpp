// Frames where only the UI changed (the victory screen's pulsing offer, a counting number) repaint
// only the area that changed, from the board kept from the last full frame, instead of drawing it all
// again. Such a frame must be the frame a renderer drawing everything afresh would make, and any
// change to the board must draw it again.
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "game/art/SpriteArt.h"
#include "platform/files/FolderFiles.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/desktop/tests/FrameDifference.h"
#include "platform/desktop/tests/GameFrames.h"
#include "platform/desktop/tests/MultisampledSurface.h"
#include "platform/desktop/tests/TestBoard.h"
#include "platform/gl/FrameRenderer.h"

namespace platform::desktop {
namespace {

const platform::FolderFiles kAssets{RINGPOUR_ASSET_DIR};
constexpr glm::ivec2 kSize{270, 480};

std::unique_ptr<GameFrames> NewRenderer(runner::ScenarioRunner& run) {
    std::string error;
    auto frames = GameFrames::Create(gl::GlslDialect::Core33, kAssets, &run.session().resources(), error);
    EXPECT_TRUE(frames) << error;
    return frames;
}

// Level 1 won: the victory screen's offer pulses over a board at rest.
constexpr const char* kLevelWon =
    "start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.8\n"
    "tap 1\nadvance 1\ntap 0\nadvance 0.8\ntap 2\nadvance 7\n";

// An offscreen GL context and a run of the test board.
class KeptBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
        if (!context_) GTEST_SKIP() << "no offscreen GL: " << error;
    }
    // Plays `commands` on the test board.
    void Play(const char* commands) {
        std::istringstream script(TestBoardScript(commands));
        ASSERT_EQ(run.Run(script), 0) << trace.str();
    }

    std::ostringstream trace;
    runner::ScenarioRunner run{TestRunOptions(), trace};

private:
    std::unique_ptr<OffscreenGl> context_;
};

TEST_F(KeptBoardTest, UiOnlyFramesMatchAFreshFrameAndBoardChangesRedrawTheBoard) {
    ASSERT_NO_FATAL_FAILURE(Play(kLevelWon));
    ASSERT_NE(trace.str().find("\"levelComplete\""), std::string::npos) << "the level was not won";
    auto kept = NewRenderer(run);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->Render(run.session().scene(), kSize).boardRedrawn);

    struct Step {
        const char* name;
        std::vector<const char*> commands;
        bool boardMoves;
        glm::ivec2 size = kSize;
    } const steps[] = {
        {"the offer pulses over a still board", {"advance 0.3"}, false},
        {"and pulses on", {"advance 0.25"}, false},
        {"the window changes size: all of it again", {"advance 0.2"}, true, {360, 640}},
        {"and pulses on at the new size", {"advance 0.2"}, false, {360, 640}},
        {"continue: the next board slides in", {"click continueBtn", "advance 0.1"}, true},
        {"the boards still sliding", {"advance 0.2"}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (const char* command : step.commands) ASSERT_TRUE(run.Execute(command)) << trace.str();
        const gl::FrameRenderer::Stats stats = kept->Render(run.session().scene(), step.size);
        EXPECT_EQ(stats.boardRedrawn, step.boardMoves);
        // A pulsing label repaints its own corner of the frame, not the frame.
        if (!step.boardMoves) {
            EXPECT_LT(stats.uiArea.z * stats.uiArea.w, step.size.x * step.size.y / 4);
        }
        const engine::RgbaImage fromKept = kept->renderer->ReadImage();
        auto fresh = NewRenderer(run);
        ASSERT_TRUE(fresh);
        fresh->Render(run.session().scene(), step.size);
        const Difference d = Compare(fromKept, fresh->renderer->ReadImage());
        if (step.boardMoves) {
            // A moving board is drawn with its UI in one multisampled pass: the UI's edge pixels may
            // differ a little from a first frame's, a board left behind would differ in whole areas.
            EXPECT_EQ(d.outliers, 0);
            EXPECT_LT(d.mean, 0.5);
        } else {
            EXPECT_EQ(d.mean, 0) << "outliers " << d.outliers;
        }
    }
}

// Where frames go straight into a multisampled window (a phone's surface with samples), a still
// board is kept too: resolved from the window once, then copied back with only the UI drawn over
// it. Each such frame must be the frame drawn whole, and a board that moves or a new size draws the
// board again.
TEST_F(KeptBoardTest, FramesDrawnIntoAMultisampledWindowKeepAStillBoardToo) {
    ASSERT_NO_FATAL_FAILURE(Play(kLevelWon));
    const glm::ivec2 window{360, 640};
    auto surface = [&] {
        auto s = std::make_unique<MultisampledSurface>(window, gl::FrameRenderer::kSamples);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return s;
    };
    auto kept = NewRenderer(run);
    ASSERT_TRUE(kept);
    auto keptWindow = surface();
    EXPECT_TRUE(kept->renderer->RenderToWindow(kept->describer.Describe(run.session().scene(), kSize)).boardRedrawn);

    struct Step {
        const char* name;
        const char* command;
        bool boardDrawn;
        glm::ivec2 size = kSize;
    } const steps[] = {
        {"the offer pulses over a still board: the board is kept", "advance 0.3", true},
        {"and pulses on over the kept board", "advance 0.25", false},
        {"and on", "advance 0.25", false},
        {"the window changes size: the board again", "advance 0.2", true, window},
        {"kept at the new size", "advance 0.2", true, window},
        {"over the board kept at the new size", "advance 0.2", false, window},
        {"continue: the next board slides in", "click continueBtn", true, window},
        {"the boards still sliding", "advance 0.2", true, window},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(run.Execute(step.command)) << trace.str();
        ASSERT_TRUE(run.Execute("advance 0.02")) << trace.str();
        keptWindow->Bind();
        const gl::FrameRenderer::Stats stats =
            kept->renderer->RenderToWindow(kept->describer.Describe(run.session().scene(), step.size));
        EXPECT_EQ(stats.boardRedrawn, step.boardDrawn);
        const gl::RgbaImage shown = keptWindow->Shown();
        auto fresh = NewRenderer(run);
        ASSERT_TRUE(fresh);
        auto freshWindow = surface();
        fresh->renderer->RenderToWindow(fresh->describer.Describe(run.session().scene(), step.size));
        const Difference d = Compare(shown, freshWindow->Shown());
        // The kept board went through one resolve more: a step of rounding at most, never an area.
        EXPECT_EQ(d.outliers, 0);
        EXPECT_LT(d.mean, 0.5);
        keptWindow->Bind();
    }
}

// A frame drawn whatever it shows has its UI painted on another thread while the board is drawn. It
// must be the frame made from a description painted whole first, both when the board is kept (the
// first frame) and when it is drawn with its UI in one pass (a board that moves), and the renderer
// must wait for the UI exactly once before it reads it.
TEST_F(KeptBoardTest, AFrameWhoseUiIsPaintedWhileTheBoardIsDrawnIsTheSameFrame) {
    ASSERT_NO_FATAL_FAILURE(Play("store int Gold 420\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\nclick ShopBtn\nadvance 1.5\n"));
    auto whole = NewRenderer(run);
    auto halves = NewRenderer(run);
    ASSERT_TRUE(whole && halves);
    struct Step {
        const char* name;
        std::vector<const char*> commands;  // played before the frame
    } const steps[] = {
        {"the shop's first frame: its icons painted while the board is kept", {"advance 0.02"}},
        {"back on the board, a stack lifts: drawn with its UI in one pass", {"click backBtn", "advance 0.5", "tap 0", "advance 0.05"}},
        {"and lifts on", {"advance 0.05"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (const char* command : step.commands) ASSERT_TRUE(run.Execute(command)) << trace.str();
        whole->Render(run.session().scene(), kSize);
        std::future<void> ui = halves->describer.DescribeBoardFirst(run.session().scene(), kSize);
        int waits = 0;
        const gl::FrameRenderer::Stats stats = halves->renderer->Render(halves->describer.last(), [&] {
            ++waits;
            ui.get();
        });
        EXPECT_EQ(waits, 1);
        EXPECT_TRUE(stats.boardRedrawn);
        EXPECT_GT(stats.uiElements, 0);
        EXPECT_EQ(Compare(whole->renderer->ReadImage(), halves->renderer->ReadImage()).mean, 0);
    }
}

}  // namespace
}  // namespace platform::desktop
