// The renderer on an OpenGL ES 3.0 context (what phones give) draws the same frames as on desktop
// OpenGL 3.3: the board and the victory screen rendered through EGL on both, compared pixel by pixel.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "game/art/SpriteArt.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/gl/GlApi.h"

namespace platform::desktop {
namespace {

const std::string kData = std::string(RINGPOUR_DESKTOP_TEST_DIR) + "/data/";
const std::string kFont = std::string(RINGPOUR_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf";
constexpr glm::ivec2 kSize{270, 480};

struct Difference {
    double mean = 0;         // mean absolute difference per channel, 0..255
    double outliers = 0;     // fraction of pixels with a channel off by more than 48
};

Difference Compare(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    Difference d;
    if (a.size != b.size || a.pixels.size() != b.pixels.size()) return {255, 1};
    long long total = 0, off = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(a.pixels[i + c] - b.pixels[i + c]);
            total += delta;
            worst = std::max(worst, delta);
        }
        if (worst > 48) ++off;
    }
    const double pixels = static_cast<double>(a.pixels.size() / 4);
    d.mean = static_cast<double>(total) / (pixels * 3);
    d.outliers = static_cast<double>(off) / pixels;
    return d;
}

engine::RgbaImage Render(OffscreenGl& context, gl::GlslDialect dialect, runner::ScenarioRunner& run, std::string& error) {
    context.MakeCurrent();
    std::string fontError;
    auto renderer = gl::FrameRenderer::Create(dialect, kFont, error, fontError);
    if (!renderer) return {};
    game::SpriteArt::Install(renderer->sprites());
    renderer->SetResources(&run.session().resources());
    renderer->Render(run.session().scene(), kSize);
    return renderer->ReadImage();
}

TEST(GlesFrameTest, BoardAndVictoryOnGlEs30MatchTheDesktopGlFrames) {
    std::string error;
    auto desktop = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
    if (!desktop) GTEST_SKIP() << "no OpenGL 3.3 context: " << error;
    auto es = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    if (!es) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;

    struct Case {
        const char* name;
        const char* script;
    };
    const char* board = "start\nadvance 0.5\nclick startBtn\nadvance 1.5\n";
    const std::string victory =
        std::string(board) + "tap 0\nadvance 0.8\ntap 1\nadvance 2\ntap 0\nadvance 0.8\ntap 2\nadvance 5\n";
    const Case cases[] = {{"board", board}, {"victory", victory.c_str()}};
    engine::RgbaImage frames[2];
    for (size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        std::ostringstream trace;
        runner::ScenarioRunner::Options o;
        o.assetDir = RINGPOUR_ASSET_DIR;
        runner::ScenarioRunner run(o, trace);
        std::istringstream in("resource levelConfig1030 " + kData + "levels.json\nresource PosConfig " + kData +
                              "layout.json\n" + c.script);
        ASSERT_EQ(run.Run(in), 0) << trace.str();
        const engine::RgbaImage onDesktop = Render(*desktop, gl::GlslDialect::Core33, run, error);
        ASSERT_FALSE(onDesktop.empty()) << error;
        const engine::RgbaImage onEs = Render(*es, gl::GlslDialect::Es30, run, error);
        ASSERT_FALSE(onEs.empty()) << error;
        const Difference d = Compare(onDesktop, onEs);
        std::cout << c.name << ": mean difference " << d.mean << ", pixels off " << d.outliers * 100 << "%\n";
        EXPECT_LT(d.mean, 0.5);
        EXPECT_LT(d.outliers, 0.001);
        frames[i] = onEs;
    }
    // The measure tells different frames apart.
    const Difference apart = Compare(frames[0], frames[1]);
    EXPECT_GT(apart.mean, 10.0);
    EXPECT_GT(apart.outliers, 0.1);
}

// A multisampled framebuffer standing in for a phone's multisampled window surface.
class MultisampledSurface {
public:
    MultisampledSurface(glm::ivec2 size, int samples) : size_(size) {
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenRenderbuffers(1, &plain_);
        glBindRenderbuffer(GL_RENDERBUFFER, plain_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &resolved_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, plain_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
    ~MultisampledSurface() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteFramebuffers(1, &resolved_);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteRenderbuffers(1, &plain_);
    }
    bool complete() const { return complete_; }
    void Bind() { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // What the display would show: the samples resolved, top row first.
    engine::RgbaImage Shown() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
        engine::RgbaImage image{size_, std::vector<uint8_t>(static_cast<size_t>(size_.x) * size_.y * 4)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        const size_t row = static_cast<size_t>(size_.x) * 4;
        for (int y = 0; y < size_.y / 2; ++y)
            std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                             image.pixels.begin() + (size_.y - 1 - y) * row);
        for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return image;
    }

private:
    glm::ivec2 size_;
    GLuint fbo_ = 0, resolved_ = 0, plain_ = 0, buffers_[2] = {0, 0};
    bool complete_ = false;
};

TEST(GlesFrameTest, DrawnStraightIntoAMultisampledSurfaceTheFrameIsTheOffscreenOne) {
    std::string error;
    auto es = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    if (!es) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    std::ostringstream trace;
    runner::ScenarioRunner::Options o;
    o.assetDir = RINGPOUR_ASSET_DIR;
    runner::ScenarioRunner run(o, trace);
    std::istringstream in("resource levelConfig1030 " + kData + "levels.json\nresource PosConfig " + kData +
                          "layout.json\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.2\n");
    ASSERT_EQ(run.Run(in), 0) << trace.str();

    es->MakeCurrent();
    std::string fontError;
    auto renderer = gl::FrameRenderer::Create(gl::GlslDialect::Es30, kFont, error, fontError);
    ASSERT_TRUE(renderer) << error;
    game::SpriteArt::Install(renderer->sprites());
    renderer->SetResources(&run.session().resources());
    renderer->Render(run.session().scene(), kSize);
    const engine::RgbaImage offscreen = renderer->ReadImage();

    MultisampledSurface surface(kSize, gl::FrameRenderer::kSamples);
    ASSERT_TRUE(surface.complete());
    surface.Bind();
    renderer->RenderToWindow(run.session().scene(), {0, 0, kSize.x, kSize.y});
    const engine::RgbaImage direct = surface.Shown();
    const Difference d = Compare(offscreen, direct);
    EXPECT_LT(d.mean, 0.5);
    EXPECT_LT(d.outliers, 0.001);
    EXPECT_EQ(renderer->ReadImage().pixels, offscreen.pixels) << "the offscreen frame is left as it was";
}

}  // namespace
}  // namespace platform::desktop
