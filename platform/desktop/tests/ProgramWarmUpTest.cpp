// The first frame's programs are drawn with once on threads of their own, each on a context shared
// with the renderer's, before the first frame: that must change nothing the frame shows, and leave
// the uniform values (which live in the shared programs) as they were.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/desktop/tests/GameFrames.h"
#include "platform/desktop/tests/TestBoard.h"
#include "platform/files/FolderFiles.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/gl/ProgramWarmUp.h"

namespace platform::desktop {
namespace {

const platform::FolderFiles kAssets{RINGPOUR_ASSET_DIR};
constexpr glm::ivec2 kSize{270, 480};

// One context per warm-up pass, sharing `main`'s objects. As in the game, they outlive the renderer
// (its programs are deleted first) and go before the main context: declared between the two.
struct SharedContexts {
    std::vector<std::unique_ptr<OffscreenGl>> contexts;
    std::vector<gl::ProgramWarmUp::SharedContext> For(const OffscreenGl& main, int count, std::string& error) {
        std::vector<gl::ProgramWarmUp::SharedContext> shared;
        for (int i = 0; i < count; ++i) {
            contexts.push_back(main.CreateShared(error));
            OffscreenGl* context = contexts.back().get();
            if (!context) return {};
            shared.push_back({[context] {
                                  context->MakeCurrent();
                                  return true;
                              },
                              [context] { context->Release(); }});
        }
        return shared;
    }
};

int PassCount(gl::FrameRenderer& renderer) {
    return static_cast<int>(gl::ProgramWarmUp::Passes(renderer.shaders()).size());
}

TEST(ProgramWarmUpTest, TheFirstFrameIsTheSameWithTheProgramsDrawnAheadOnSharedContexts) {
    std::string error;
    auto context = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
    if (!context) GTEST_SKIP() << "no offscreen GL: " << error;
    SharedContexts shared;
    std::ostringstream trace;
    runner::ScenarioRunner run(TestRunOptions(), trace);
    // A board with rings lifted and in the air: lit meshes, backdrop, shadows and the HUD.
    std::istringstream script(TestBoardScript("start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.3\n"));
    ASSERT_EQ(run.Run(script), 0) << trace.str();

    std::vector<engine::RgbaImage> frames;
    for (bool warmed : {false, true}) {
        SCOPED_TRACE(warmed ? "warmed up" : "as drawn cold");
        auto game = GameFrames::Create(gl::GlslDialect::Core33, kAssets, &run.session().resources(), error);
        ASSERT_TRUE(game) << error;
        gl::FrameRenderer& renderer = *game->renderer;
        renderer.ResolveInPresent(true);  // the window's first frame: one multisampled pass
        if (warmed) {
            const int passes = PassCount(renderer);
            auto contexts = shared.For(*context, passes, error);
            ASSERT_EQ(static_cast<int>(contexts.size()), passes) << error;
            renderer.WarmUpFirstFrame(std::move(contexts), kSize);
            EXPECT_EQ(renderer.warmUpThreads(), passes);
        }
        game->Render(run.session().scene(), kSize);
        frames.push_back(renderer.ReadImage());
    }
    ASSERT_EQ(frames[0].size, frames[1].size);
    EXPECT_TRUE(frames[0].pixels == frames[1].pixels);
}

TEST(ProgramWarmUpTest, TheProgramsKeepTheirUniformValues) {
    std::string error;
    auto context = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
    if (!context) GTEST_SKIP() << "no offscreen GL: " << error;
    SharedContexts shared;
    auto renderer = gl::FrameRenderer::Create(gl::GlslDialect::Core33, error);
    ASSERT_TRUE(renderer) << error;
    gl::ShaderLibrary& shaders = renderer->shaders();

    // Values no warm-up draw uses, in every uniform the warmed programs draw with.
    glm::mat4 matrix;
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = 0.5f + static_cast<float>(i);
    const std::vector<float> matrixValues(&matrix[0][0], &matrix[0][0] + 16);
    struct Case {
        gl::GlShader* program;
        const char* name;
        std::vector<float> value;
    } const cases[] = {
        {&shaders.lit, "uViewProjection", matrixValues},   {&shaders.lit, "uEye", {1, 2, 3}},
        {&shaders.lit, "uLightDir", {0.1f, 0.2f, 0.3f}},    {&shaders.plain, "uViewProjection", matrixValues},
        {&shaders.plain, "uBoundsY", {-1, 4}},              {&shaders.plain, "uShading", {2}},
        {&shaders.shadow, "uViewProjection", matrixValues}, {&shaders.ui, "uTarget", {7, 9}},
        {&shaders.ui, "uTexture", {3}},
    };
    for (const Case& c : cases) {
        c.program->Use();
        const GLint at = c.program->Location(c.name);
        ASSERT_GE(at, 0) << c.name;
        switch (c.value.size()) {
            case 1: c.program->Set(c.name, static_cast<int>(c.value[0])); break;
            case 2: glUniform2fv(at, 1, c.value.data()); break;
            case 3: glUniform3fv(at, 1, c.value.data()); break;
            default: glUniformMatrix4fv(at, 1, GL_FALSE, c.value.data()); break;
        }
    }
    glUseProgram(0);

    const int passes = PassCount(*renderer);
    auto contexts = shared.For(*context, passes, error);
    ASSERT_EQ(static_cast<int>(contexts.size()), passes) << error;
    renderer->WarmUpFirstFrame(std::move(contexts), kSize);
    ASSERT_EQ(renderer->warmUpThreads(), passes);
    renderer->shaders();  // waits for the threads

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> now(16, -99);
        glGetUniformfv(c.program->id(), c.program->Location(c.name), now.data());
        now.resize(c.value.size());
        EXPECT_EQ(now, c.value);
    }
}

}  // namespace
}  // namespace platform::desktop
