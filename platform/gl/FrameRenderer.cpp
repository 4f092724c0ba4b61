#include "platform/gl/FrameRenderer.h"

#include <chrono>

#include "engine/scene/Scene.h"

namespace platform::gl {

std::unique_ptr<FrameRenderer> FrameRenderer::Create(GlslDialect dialect, const std::string& fontPath,
                                                     std::string& error, std::string& fontError) {
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    if (!r->shaders_.Build(dialect, error)) return nullptr;
    r->text_.Open(fontPath, fontError);
    r->target_ = std::make_unique<RenderTarget>(r->shaders_);
    r->scene_ = std::make_unique<SceneRenderer>(r->shaders_, r->meshes_);
    r->painter_ = std::make_unique<UiPainter>(r->shaders_, r->text_);
    r->canvas_ = std::make_unique<CanvasRenderer>(*r->painter_, r->sprites_);
    r->icons_ = std::make_unique<RingIconBaker>(r->shaders_, r->meshes_);
    RingIconBaker* icons = r->icons_.get();
    r->sprites_.SetExtraSource([icons](const std::string& name, glm::ivec2 pixels) { return icons->Bake(name, pixels); });
    return r;
}

void FrameRenderer::SetResources(engine::Resources* resources) {
    sprites_.SetResources(resources);
    icons_->SetResources(resources);
    sprites_.Clear();
}

FrameRenderer::Stats FrameRenderer::Render(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay) {
    const auto start = std::chrono::steady_clock::now();
    Stats stats;
    target_->Resize(pixels, kSamples);
    target_->Begin();
    Draw(scene, target_->size(), overlay, stats);
    stats.submitMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    target_->Resolve();

    meshes_.Collect();
    stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

FrameRenderer::Stats FrameRenderer::RenderToWindow(engine::Scene& scene, glm::ivec4 viewport, const Overlay& overlay) {
    const auto start = std::chrono::steady_clock::now();
    Stats stats;
    const glm::ivec2 pixels = glm::max(glm::ivec2(viewport.z, viewport.w), glm::ivec2(1));
    glViewport(viewport.x, viewport.y, pixels.x, pixels.y);
    Draw(scene, pixels, overlay, stats);
    stats.submitMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    meshes_.Collect();
    stats.cpuMilliseconds = stats.submitMilliseconds;
    return stats;
}

void FrameRenderer::Draw(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay, Stats& stats) {
    const SceneRenderer::Result drawn = scene_->Draw(scene, pixels.y);
    stats.meshes = drawn.meshes;
    stats.drawCalls = drawn.drawCalls;
    stats.triangles = drawn.triangles;
    particles_ = drawn.particles > 0;
    painter_->Begin(pixels);
    stats.uiElements = canvas_->Draw(scene);
    if (overlay) overlay(*painter_);
    painter_->End();
}

RgbaImage FrameRenderer::ReadImage() {
    RgbaImage image;
    image.size = target_->size();
    image.pixels = target_->ReadPixels();
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace platform::gl
