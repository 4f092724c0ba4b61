// The renderer on an OpenGL ES 3.0 context (what phones give) draws the same frames as on desktop
// OpenGL 3.3: the board and the victory screen rendered through EGL on both, compared pixel by pixel.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "game/art/SpriteArt.h"
#include "platform/files/FolderFiles.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/desktop/tests/GameFrames.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/gl/GlApi.h"
#include "platform/desktop/tests/FrameDifference.h"
#include "platform/desktop/tests/MultisampledSurface.h"
#include "platform/desktop/tests/TestBoard.h"

namespace platform::desktop {
namespace {

const platform::FolderFiles kAssets{RINGPOUR_ASSET_DIR};
// A quarter of the 1080 x 1920 virtual screen each way, so the frames keep its shape and stay
// quick to compare.
constexpr glm::ivec2 kSize{270, 480};

// The context is made current first because the renderer creates its GL objects in whichever
// context is current. The image is read before the renderer goes away at the end. When the shaders
// do not build, the image is empty and the reason is in the error text.
gl::RgbaImage Render(OffscreenGl& context, gl::GlslDialect dialect, runner::ScenarioRunner& run, std::string& error) {
    context.MakeCurrent();
    auto frames = GameFrames::Create(dialect, kAssets, &run.session().resources(), error);
    if (!frames) return {};
    frames->Render(run.session().scene(), kSize);
    return frames->renderer->ReadImage();
}

TEST(GlesFrameTest, BoardAndVictoryOnGlEs30MatchTheDesktopGlFrames) {
    std::string error;
    // A machine without one of the two contexts skips the test, since there is then nothing to
    // compare.
    auto desktop = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
    if (!desktop) GTEST_SKIP() << "no OpenGL 3.3 context: " << error;
    auto es = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    if (!es) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;

    struct Case {
        const char* name;
        const char* script;
    };
    const char* board = "start\nadvance 0.5\nclick startBtn\nadvance 1.5\n";
    // Starts with the board script and adds the moves that win the level; the last wait gives the
    // victory screen time to come up.
    const std::string victory =
        std::string(board) + "tap 0\nadvance 0.8\ntap 1\nadvance 2\ntap 0\nadvance 0.8\ntap 2\nadvance 5\n";
    // The case holds only a pointer into the victory text, so that string has to outlive this
    // array.
    const Case cases[] = {{"board", board}, {"victory", victory.c_str()}};
    engine::RgbaImage frames[2];
    for (size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::ostringstream trace;
        runner::ScenarioRunner run(TestRunOptions(), trace);
        std::istringstream in(TestBoardScript(c.script));
        ASSERT_EQ(run.Run(in), 0) << trace.str();
        // Both images come from the same run with no time played between them, so a difference can
        // come only from the drawing.
        const engine::RgbaImage onDesktop = Render(*desktop, gl::GlslDialect::Core33, run, error);
        ASSERT_FALSE(onDesktop.empty()) << error;
        const engine::RgbaImage onEs = Render(*es, gl::GlslDialect::Es30, run, error);
        ASSERT_FALSE(onEs.empty()) << error;
        // Images of different sizes compare as 255 and 1, which fails both limits below.
        const Difference d = Compare(onDesktop, onEs);
        std::cout << c.name << ": mean difference " << d.mean << ", pixels off " << d.outliers * 100 << "%\n";
        EXPECT_LT(d.mean, 0.5);
        // The frame has 270 x 480 = 129600 pixels, so at most 129 of them may have a channel off
        // by more than 48.
        EXPECT_LT(d.outliers, 0.001);
        frames[i] = onEs;
    }
    // The measure tells different frames apart.
    const Difference apart = Compare(frames[0], frames[1]);
    // Two blank frames would pass the limits above, but they would fail here.
    EXPECT_GT(apart.mean, 10.0);
    EXPECT_GT(apart.outliers, 0.1);
}

TEST(GlesFrameTest, DrawnStraightIntoAMultisampledSurfaceTheFrameIsTheOffscreenOne) {
    std::string error;
    auto es = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    if (!es) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    std::ostringstream trace;
    runner::ScenarioRunner run(TestRunOptions(), trace);
    std::istringstream in(TestBoardScript("start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.2\n"));
    ASSERT_EQ(run.Run(in), 0) << trace.str();

    es->MakeCurrent();
    auto frames = GameFrames::Create(gl::GlslDialect::Es30, kAssets, &run.session().resources(), error);
    ASSERT_TRUE(frames) << error;
    gl::FrameRenderer& renderer = *frames->renderer;
    // Described once and drawn twice, so both draws get the same input.
    const engine::FrameDescription& frame = frames->describer.Describe(run.session().scene(), kSize);
    renderer.Render(frame);
    const engine::RgbaImage offscreen = renderer.ReadImage();

    // Uses the renderer's own sample count, so that edges are smoothed alike in both frames.
    MultisampledSurface surface(kSize, gl::FrameRenderer::kSamples);
    ASSERT_TRUE(surface.complete());
    // The surface must be bound before the window draw, which is meant to land in it.
    surface.Bind();
    renderer.RenderToWindow(frame);
    const engine::RgbaImage direct = surface.Shown();
    const Difference d = Compare(offscreen, direct);
    EXPECT_LT(d.mean, 0.5);
    EXPECT_LT(d.outliers, 0.001);
    // Compared exactly, without a tolerance: this is the earlier image read again, not a second
    // drawing of it.
    EXPECT_EQ(renderer.ReadImage().pixels, offscreen.pixels) << "the offscreen frame is left as it was";
}

}  // namespace
}  // namespace platform::desktop
