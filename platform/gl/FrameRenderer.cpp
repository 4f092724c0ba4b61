#include "platform/gl/FrameRenderer.h"

#include <chrono>
#include <future>
#include <optional>

namespace platform::gl {

// Everything that lives in the GL context.
struct FrameRenderer::Device {
    ShaderLibrary shaders;
    GpuMeshCache meshes;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiStreamRenderer> ui;
};

namespace {

// The browser build runs on the page's one thread: there the UI is built where the board is drawn.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kUiOnItsOwnThread = false;
#else
constexpr bool kUiOnItsOwnThread = true;
#endif

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::Create(GlslDialect dialect, const engine::FileProvider& files,
                                                     std::string& error, std::string& fontError) {
    std::unique_ptr<FrameRenderer> r = Begin(dialect, files, fontError);
    if (!r->Ready(error)) return nullptr;
    return r;
}

std::unique_ptr<FrameRenderer> FrameRenderer::Begin(GlslDialect dialect, const engine::FileProvider& files,
                                                    std::string& fontError) {
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    r->dialect_ = dialect;
    // The driver compiles while the font is read and opened.
    r->BeginDevice();
    if (r->ui_.OpenFont(files, kFontFile, fontError)) r->ui_.UseGlyphCache(files, kGlyphCacheFile, r->glyphCacheProblem_);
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

bool FrameRenderer::Ready(std::string& error) {
    if (!device_) {
        error = "no GPU objects: the device was released";
        return false;
    }
    if (device_->shaders.Finish(error)) return true;
    device_.reset();
    return false;
}

void FrameRenderer::WarmUp() {
    if (device_) device_->shaders.BuildRest();
    ui_.PreloadGlyphs();
}

bool FrameRenderer::RestoreDevice(std::string& error) {
    BeginDevice();
    return Ready(error);
}

void FrameRenderer::BeginDevice() {
    auto device = std::make_unique<Device>();
    device->shaders.Begin(dialect_);
    device->target = std::make_unique<RenderTarget>(device->shaders);
    device->scene = std::make_unique<SceneRenderer>(device->shaders, device->meshes);
    device->ui = std::make_unique<UiStreamRenderer>(device->shaders);
    device_ = std::move(device);
}

void FrameRenderer::ReleaseDevice() {
    device_.reset();
    unresolved_ = false;
    boardKept_ = false;
}

void FrameRenderer::SetResources(engine::Resources* resources) {
    ui_.sprites().SetResources(resources);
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
        DrawBoard(meshes, size, stats);
        drawnMeshes_ = std::move(meshes);
        DrawUi(scene, size, overlay, stats);
        stats.uiArea = glm::ivec4(0, 0, size);
        boardKept_ = false;
        stats.submitMilliseconds = MillisecondsSince(start);
        unresolved_ = resolveInPresent_ && d.target->ResolvesInto();
        if (!unresolved_) d.target->Resolve();
    } else {
        // While the board is drawn, the UI is laid out and its new pictures painted on another
        // thread (work for the CPU alone, which touches neither GL nor the board's draw list): on a
        // first frame that is every sprite, icon and glyph the frame shows.
        std::future<int> ui;
        if (keep) {
            if (kUiOnItsOwnThread) ui = std::async(std::launch::async, [&] { return ui_.Build(scene, size, overlay); });
            d.target->Begin();
            DrawBoard(meshes, size, stats);
            drawnMeshes_ = std::move(meshes);
            d.target->Resolve();
            d.target->KeepBoard();
            boardKept_ = true;
        }
        stats.uiElements = ui.valid() ? ui.get() : ui_.Build(scene, size, overlay);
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
    engine::MeshDrawList meshes = engine::MeshDrawList::Of(scene);
    DrawBoard(meshes, pixels, stats);
    drawnMeshes_ = std::move(meshes);
    DrawUi(scene, pixels, overlay, stats);
    boardKept_ = false;  // drawn elsewhere: the kept board no longer goes with the last frame
}

void FrameRenderer::DrawBoard(const engine::MeshDrawList& meshes, glm::ivec2 pixels, Stats& stats) {
    const SceneRenderer::Result drawn = device_->scene->Draw(meshes, pixels.y);
    stats.meshes = drawn.meshes;
    stats.drawCalls = drawn.drawCalls;
    stats.triangles = drawn.triangles;
    particles_ = drawn.particles > 0;
}

void FrameRenderer::DrawUi(engine::Scene& scene, glm::ivec2 pixels, const Overlay& overlay, Stats& stats) {
    stats.uiElements = ui_.Build(scene, pixels, overlay);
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
