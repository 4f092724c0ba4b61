#include "platform/gl/FrameRenderer.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/scene/Scene.h"

namespace platform::gl {

// Everything that lives in the GL context.
struct FrameRenderer::Device {
    ShaderLibrary shaders;
    GpuMeshCache meshes;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiStreamRenderer> ui;
    std::unique_ptr<RingIconBaker> icons;
};

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::Create(GlslDialect dialect, const std::string& fontPath,
                                                     std::string& error, std::string& fontError) {
    std::unique_ptr<FrameRenderer> r = Prepare(fontPath, fontError);
    if (!r->BuildDevice(dialect, error)) return nullptr;
    return r;
}

bool FrameRenderer::BuildDevice(GlslDialect dialect, std::string& error) {
    dialect_ = dialect;
    return RestoreDevice(error);
}

std::unique_ptr<FrameRenderer> FrameRenderer::Prepare(const std::string& fontPath, std::string& fontError) {
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    std::vector<uint8_t> font = ReadFile(fontPath);
    if (font.empty()) fontError = "font not found: " + fontPath;
    else if (!r->ui_.OpenFont(std::move(font), fontError)) fontError += ": " + fontPath;
    // Ring icons are drawn from the ring meshes by the GPU and kept as pictures in the atlas.
    FrameRenderer* self = r.get();
    r->ui_.sprites().AddPainter([self](const std::string& name, glm::ivec2 pixels, glm::vec2) {
        return self->device_ ? self->device_->icons->Bake(name, pixels) : engine::RgbaImage{};
    });
    return r;
}

FrameRenderer::~FrameRenderer() = default;

ShaderLibrary& FrameRenderer::shaders() { return device_->shaders; }
GpuMeshCache& FrameRenderer::meshes() { return device_->meshes; }

void FrameRenderer::Present(glm::ivec4 viewport) {
    if (!device_) return;
    if (unresolved_) device_->target->ResolveInto(viewport);
    else device_->target->Present(viewport);
}

bool FrameRenderer::RestoreDevice(std::string& error) {
    auto device = std::make_unique<Device>();
    if (!device->shaders.Build(dialect_, error)) return false;
    device->target = std::make_unique<RenderTarget>(device->shaders);
    device->scene = std::make_unique<SceneRenderer>(device->shaders, device->meshes);
    device->ui = std::make_unique<UiStreamRenderer>(device->shaders);
    device->icons = std::make_unique<RingIconBaker>(device->shaders, device->meshes);
    device->icons->SetResources(resources_);
    device_ = std::move(device);
    return true;
}

void FrameRenderer::ReleaseDevice() {
    device_.reset();
    unresolved_ = false;
    boardKept_ = false;
}

void FrameRenderer::SetResources(engine::Resources* resources) {
    resources_ = resources;
    ui_.sprites().SetResources(resources);
    if (device_) device_->icons->SetResources(resources);
}

FrameRenderer::Stats FrameRenderer::Render(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay) {
    const auto start = std::chrono::steady_clock::now();
    Stats stats;
    if (!device_) return stats;
    Device& d = *device_;
    unresolved_ = false;
    d.target->Resize(pixels, kSamples);
    const glm::ivec2 size = d.target->size();
    engine::MeshDrawList meshes = engine::MeshDrawList::Of(scene);
    const bool meshesSame = drawnAny_ && meshes == drawnMeshes_;
    const bool boardSame = boardKept_ && meshesSame && d.target->boardKept();
    // The first frame of a board at rest keeps a copy of it; later frames in which only the UI changed
    // (a pulsing label, a counting number) repaint only the area that changed, from that copy. A
    // board that moves frame after frame is drawn with its UI in one multisampled pass, and not kept.
    const bool keep = !boardSame && (meshesSame || !boardMoved_);
    boardMoved_ = !meshesSame;
    stats.boardRedrawn = !boardSame;
    if (!boardSame && !keep) {
        d.target->Begin();
        DrawBoard(scene, size, stats);
        drawnMeshes_ = std::move(meshes);
        DrawUi(scene, size, overlay, stats);
        stats.uiArea = glm::ivec4(0, 0, size);
        boardKept_ = false;
        stats.submitMilliseconds = MillisecondsSince(start);
        unresolved_ = resolveInPresent_ && d.target->ResolvesInto();
        if (!unresolved_) d.target->Resolve();
    } else {
        if (keep) {
            d.target->Begin();
            DrawBoard(scene, size, stats);
            drawnMeshes_ = std::move(meshes);
            d.target->Resolve();
            d.target->KeepBoard();
            boardKept_ = true;
        }
        stats.uiElements = ui_.Build(scene, size, overlay);
        // (Ring icons painted just now drew with the GPU elsewhere and put the framebuffer, viewport
        // and blending back as they were.)
        std::optional<glm::ivec4> area;  // none: the whole frame
        if (boardSame) area = engine::ChangedArea(drawnUi_, ui_.list());
        stats.uiArea = area ? *area : glm::ivec4(0, 0, size);
        if (boardSame) d.target->RestoreBoard(stats.uiArea);
        d.target->BeginOver();  // the UI over the resolved frame: its shapes and glyphs smooth their own edges
        if (area) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(area->x, area->y, area->z, area->w);
        }
        if (stats.uiArea.z > 0 && stats.uiArea.w > 0) DrawUiList(stats);
        glDisable(GL_SCISSOR_TEST);
        stats.submitMilliseconds = MillisecondsSince(start);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.meshes.Collect();
    stats.cpuMilliseconds = MillisecondsSince(start);
    return stats;
}

FrameRenderer::Stats FrameRenderer::RenderToWindow(engine::Scene& scene, glm::ivec4 viewport, const Overlay& overlay) {
    const auto start = std::chrono::steady_clock::now();
    Stats stats;
    if (!device_) return stats;
    const glm::ivec2 pixels = glm::max(glm::ivec2(viewport.z, viewport.w), glm::ivec2(1));
    glViewport(viewport.x, viewport.y, pixels.x, pixels.y);
    Draw(scene, pixels, overlay, stats);
    stats.submitMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    device_->meshes.Collect();
    stats.cpuMilliseconds = stats.submitMilliseconds;
    return stats;
}

void FrameRenderer::Draw(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay, Stats& stats) {
    DrawBoard(scene, pixels, stats);
    drawnMeshes_ = engine::MeshDrawList::Of(scene);
    DrawUi(scene, pixels, overlay, stats);
    boardKept_ = false;  // drawn elsewhere: the kept board no longer goes with the last frame
}

void FrameRenderer::DrawBoard(engine::Scene& scene, glm::ivec2 pixels, Stats& stats) {
    const SceneRenderer::Result drawn = device_->scene->Draw(scene, pixels.y);
    stats.meshes = drawn.meshes;
    stats.drawCalls = drawn.drawCalls;
    stats.triangles = drawn.triangles;
    particles_ = drawn.particles > 0;
}

void FrameRenderer::DrawUi(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay, Stats& stats) {
    stats.uiElements = ui_.Build(scene, pixels, overlay);
    // (Ring icons painted just now drew with the GPU elsewhere and put the framebuffer, viewport and
    // blending back as they were.)
    DrawUiList(stats);
}

void FrameRenderer::DrawUiList(Stats& stats) {
    device_->ui->Draw(ui_.list(), ui_.atlas());
    drawnUi_ = ui_.list();
    drawnAny_ = true;
    stats.uiQuads = ui_.list().quads();
    stats.uiDrawCalls = static_cast<int>(ui_.list().batches.size());
}

bool FrameRenderer::FrameChanged(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay) {
    if (!drawnAny_) return true;
    ui_.Build(scene, glm::max(pixels, glm::ivec2(1)), overlay);
    return !(ui_.list() == drawnUi_) || !(engine::MeshDrawList::Of(scene) == drawnMeshes_);
}

engine::RgbaImage FrameRenderer::ReadImage() {
    engine::RgbaImage image;
    if (!device_) return image;
    if (unresolved_) device_->target->Resolve();
    unresolved_ = false;
    image.size = device_->target->size();
    image.pixels = device_->target->ReadPixels();
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace platform::gl
