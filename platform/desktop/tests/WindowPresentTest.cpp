// What a window shows is the frame the renderer made, wherever the letterbox puts it: a frame drawn
// whole (a moving board) is resolved by Present straight into the window, a frame drawn over a kept
// board is copied from its texture. Either way the window's pixels, and ReadImage, must be the frame
// a renderer that resolves everything into its texture makes.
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
#include "platform/desktop/tests/TestBoard.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/gl/GlApi.h"

namespace platform::desktop {
namespace {

const platform::FolderFiles kAssets{RINGPOUR_ASSET_DIR};
constexpr glm::ivec2 kSize{270, 480};
constexpr glm::ivec2 kCorner{17, 29};  // where the frame lies in the window: bars left and below
constexpr glm::ivec2 kWindow = kSize + kCorner + glm::ivec2(11, 5);

std::unique_ptr<GameFrames> NewRenderer(runner::ScenarioRunner& run, std::string& error) {
    return GameFrames::Create(gl::GlslDialect::Core33, kAssets, &run.session().resources(), error);
}

// A stand-in for the window's framebuffer, cleared to a colour no frame has.
struct FakeWindow {
    GLuint fbo = 0, texture = 0;
    FakeWindow() {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWindow.x, kWindow.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glViewport(0, 0, kWindow.x, kWindow.y);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~FakeWindow() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
    }
    // The pixels at `corner`, `size` big, top row first.
    engine::RgbaImage Read(glm::ivec2 corner, glm::ivec2 size) const {
        engine::RgbaImage image;
        image.size = size;
        image.pixels.resize(static_cast<size_t>(size.x) * size.y * 4);
        std::vector<uint8_t> rows(image.pixels.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(corner.x, corner.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const size_t row = static_cast<size_t>(size.x) * 4;
        for (int y = 0; y < size.y; ++y)
            std::copy_n(rows.begin() + static_cast<long>((size.y - 1 - y) * row), row,
                        image.pixels.begin() + static_cast<long>(y * row));
        return image;
    }
};

TEST(WindowPresentTest, TheWindowShowsTheFrameWhereverTheLetterboxPutsIt) {
    std::string error;
    auto context = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
    if (!context) GTEST_SKIP() << "no offscreen GL: " << error;
    std::ostringstream trace;
    runner::ScenarioRunner run(TestRunOptions(), trace);
    // Rings in the air, halfway through a pour.
    std::istringstream script(TestBoardScript("start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.8\n"
                              "tap 1\nadvance 0.2\n"));
    ASSERT_EQ(run.Run(script), 0) << trace.str();

    struct Case {
        const char* name;
        bool drawnWhole;  // as for a moving board: one multisampled pass, resolved by Present
    } const cases[] = {{"a frame drawn whole", true}, {"a frame drawn over a kept board", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reference = NewRenderer(run, error);
        ASSERT_TRUE(reference) << error;
        if (c.drawnWhole) reference->renderer->DrawAllNextFrame();
        reference->Render(run.session().scene(), kSize);
        const engine::RgbaImage expected = reference->renderer->ReadImage();

        auto shown = NewRenderer(run, error);
        ASSERT_TRUE(shown) << error;
        shown->renderer->ResolveInPresent(true);
        if (c.drawnWhole) shown->renderer->DrawAllNextFrame();
        shown->Render(run.session().scene(), kSize);
        // A window's first frame is drawn whole; the next frame of the still board keeps the board.
        if (!c.drawnWhole) shown->Render(run.session().scene(), kSize);
        FakeWindow window;
        glBindFramebuffer(GL_FRAMEBUFFER, window.fbo);
        shown->renderer->Present(glm::ivec4(kCorner, kSize));
        const engine::RgbaImage inWindow = window.Read(kCorner, kSize);

        const Difference inside = Compare(inWindow, expected);
        EXPECT_EQ(inside.mean, 0) << "pixels off " << inside.outliers;
        // The bars keep what the window had.
        const engine::RgbaImage bar = window.Read({0, 0}, {kCorner.x, kWindow.y});
        for (size_t i = 0; i < bar.pixels.size(); i += 4)
            ASSERT_EQ(glm::ivec3(bar.pixels[i], bar.pixels[i + 1], bar.pixels[i + 2]), glm::ivec3(255, 0, 255)) << i / 4;
        // Read back, the frame is the same one.
        EXPECT_EQ(Compare(shown->renderer->ReadImage(), expected).mean, 0);
    }
}

}  // namespace
}  // namespace platform::desktop
