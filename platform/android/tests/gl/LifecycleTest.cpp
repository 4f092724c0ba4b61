// The phone's lifecycle on the real core and renderer: to the background (the store committed, no
// frame run, no GL call), the GL context lost meanwhile, back in front (objects rebuilt) — the board,
// the store and the next frame are as they were, and play goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "platform/android/shell/GameSurface.h"
#include "platform/desktop/render/GlCallCounter.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/desktop/tests/FrameDifference.h"
#include "platform/desktop/tests/MultisampledSurface.h"
#include "platform/desktop/tests/TestBoard.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using platform::android::GameSurface;
using platform::android::SafeAreaBox;
using platform::desktop::Compare;
using platform::desktop::MultisampledSurface;
using platform::desktop::OffscreenGl;
using platform::desktop::TestBoardScript;

constexpr glm::ivec2 kDisplay{270, 480};

std::vector<int> Board() {
    std::vector<int> rings;
    for (const auto& pillar : game::GameManager::instance->pillarsList)
        rings.push_back(pillar.Get() ? static_cast<int>(pillar.Get()->childList.size()) : -1);
    return rings;
}

long GlWork() {
    const bench::GlCalls& calls = bench::GlCallTotals();
    return calls.draws + calls.stateChanges + calls.textureUploads + calls.bufferUploads;
}

TEST(LifecycleTest, BackgroundAndALostContextLeaveBoardStoreAndPictureAsTheyWereAndPlayGoesOn) {
    std::string error;
    auto first = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    if (!first) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    bench::CountGlCalls();

    const fs::path dataDir = fs::temp_directory_path() / ("ringpour-lifecycle-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    std::ostringstream trace;
    runner::ScenarioRunner::Options o;
    o.assetDir = RINGPOUR_ASSET_DIR;
    o.dataDir = dataDir.string();
    runner::ScenarioRunner run(o, trace);
    // Win the first level: the victory screen is up and level 2 is stored; then one ring lifted.
    std::istringstream script(TestBoardScript("start\nadvance 0.5\nclick startBtn\nadvance 1.5\n"
                              "tap 0\nadvance 0.8\ntap 1\nadvance 2\ntap 0\nadvance 0.8\ntap 2\nadvance 5\n"));
    ASSERT_EQ(run.Run(script), 0) << trace.str();
    app::AppCore& core = run.core();
    engine::Scene& scene = core.session().scene();
    ASSERT_TRUE(scene.FindActive("continueImg")) << "the victory screen is open";

    const SafeAreaBox box(kDisplay, {});
    engine::Log log;
    std::vector<std::string> errors;
    log.AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
    auto window = std::make_unique<MultisampledSurface>(kDisplay, platform::gl::FrameRenderer::kSamples);
    ASSERT_TRUE(window->complete());
    std::string fontError;
    ASSERT_TRUE(core.frames().OpenFont(run.files(), fontError)) << fontError;
    GameSurface surface(core.frames(), {true, window->framebuffer()}, log);
    ASSERT_TRUE(surface.Build());
    ASSERT_TRUE(surface.Draw(box));
    const platform::gl::RgbaImage before = window->Shown();
    const std::vector<int> boardBefore = Board();
    const double timeBefore = scene.time();

    // To the background: no frame runs, no GL call is made, and the progress is on disk.
    surface.Stop();
    core.Suspend();
    const long glBefore = GlWork();
    EXPECT_EQ(core.Frame(3.0), 0);
    surface.Invalidate();  // the window changed size meanwhile
    EXPECT_FALSE(surface.Draw(box));
    EXPECT_EQ(GlWork(), glBefore) << "GL calls in the background";
    EXPECT_EQ(scene.time(), timeBefore);
    {
        engine::Log readerLog;
        auto reader = platform::SqliteStore::Open((dataDir / "ringpour.db").string(), readerLog);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->GetInt("Level"), 2) << "what another process would read after a kill";
    }

    // The context is lost: its objects go with it; the app comes back on a new one.
    window.reset();
    first.reset();
    auto second = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    ASSERT_TRUE(second) << error;
    second->MakeCurrent();
    window = std::make_unique<MultisampledSurface>(kDisplay, platform::gl::FrameRenderer::kSamples);
    surface.SetWindowFramebuffer(window->framebuffer());
    surface.ContextLost();
    core.Resume();
    surface.Start();

    ASSERT_TRUE(surface.Draw(box)) << "the first frame back is drawn in full";
    EXPECT_EQ(surface.rebuilds(), 1);
    const platform::gl::RgbaImage after = window->Shown();
    const platform::desktop::Difference same = Compare(before, after);
    EXPECT_LT(same.mean, 0.5) << "the picture after the rebuild";
    EXPECT_LT(same.outliers, 0.001);
    EXPECT_EQ(Board(), boardBefore);
    EXPECT_EQ(scene.time(), timeBefore) << "no jump of the clock";

    // Play goes on: continue brings the next level in, drawn with the rebuilt renderer.
    ASSERT_TRUE(run.Execute("click continueBtn"));
    EXPECT_GT(core.Frame(0.1), 0);
    ASSERT_TRUE(run.Execute("advance 2"));
    ASSERT_TRUE(surface.Draw(box));
    EXPECT_GT(Compare(before, window->Shown()).mean, 5.0) << "the next level shows";
    EXPECT_EQ(game::GameManager::instance->currentLevel, 2);
    EXPECT_EQ(errors, std::vector<std::string>{});
    fs::remove_all(dataDir);
}

}  // namespace
