// A GL context lost in the middle of a level (as when a phone sends the game to the background): the
// renderer lets go of its GPU objects, a new context comes, the renderer builds them again from what
// it keeps on the CPU, and the next frame is the frame before, pixel for pixel.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "game/art/SpriteArt.h"
#include "platform/files/FolderFiles.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/desktop/tests/GameFrames.h"
#include "platform/desktop/tests/TestBoard.h"
#include "platform/gl/FrameRenderer.h"

namespace platform::desktop {
namespace {

const platform::FolderFiles kAssets{RINGPOUR_ASSET_DIR};
constexpr glm::ivec2 kSize{270, 480};

int PixelsApart(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    if (a.size != b.size || a.pixels.size() != b.pixels.size()) return -1;
    int apart = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4)
        if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2]) ++apart;
    return apart;
}

TEST(LostContextTest, TheFrameAfterANewContextIsTheFrameBefore) {
    struct Case {
        const char* name;
        const char* script;
        OffscreenGl::Api api;
        gl::GlslDialect dialect;
    } const cases[] = {
        {"rings in the air", "start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.3\n", OffscreenGl::Api::Core33,
         gl::GlslDialect::Core33},
        {"victory screen with ring icon", "start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.8\ntap 1\nadvance 6\n",
         OffscreenGl::Api::Core33, gl::GlslDialect::Core33},
        {"shop on GL ES", "store int Gold 420\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\nclick ShopBtn\nadvance 1.5\n",
         OffscreenGl::Api::Es30, gl::GlslDialect::Es30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto context = OffscreenGl::Create(c.api, error);
        if (!context) GTEST_SKIP() << "no offscreen GL: " << error;
        std::ostringstream trace;
        runner::ScenarioRunner run(TestRunOptions(), trace);
        std::istringstream script(TestBoardScript(c.script));
        ASSERT_EQ(run.Run(script), 0) << trace.str();

        auto frames = GameFrames::Create(c.dialect, kAssets, &run.session().resources(), error);
        ASSERT_TRUE(frames) << error;
        gl::FrameRenderer& renderer = *frames->renderer;
        frames->Render(run.session().scene(), kSize);
        const engine::RgbaImage before = renderer.ReadImage();

        renderer.ReleaseDevice();
        EXPECT_FALSE(renderer.hasDevice());
        context.reset();
        context = OffscreenGl::Create(c.api, error);
        ASSERT_TRUE(context) << error;
        ASSERT_TRUE(renderer.RestoreDevice(error)) << error;
        frames->Render(run.session().scene(), kSize);
        const engine::RgbaImage after = renderer.ReadImage();
        EXPECT_EQ(PixelsApart(before, after), 0);

        // The frame is not a blank one that would match anything: the board and the UI are in it.
        int lit = 0;
        for (size_t i = 0; i < after.pixels.size(); i += 4) lit += after.pixels[i] > 200 && after.pixels[i + 1] > 200;
        EXPECT_GT(lit, 100);
        frames.reset();
    }
}

}  // namespace
}  // namespace platform::desktop
