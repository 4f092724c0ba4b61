#include "platform/gl/FrameRenderer.h"

#include <chrono>
#include <optional>
#include <utility>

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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::Create(GlslDialect dialect, std::string& error) {
    std::unique_ptr<FrameRenderer> r = Begin(dialect);
    if (!r->Ready(error)) return nullptr;
    return r;
}

std::unique_ptr<FrameRenderer> FrameRenderer::Begin(GlslDialect dialect) {
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    r->dialect_ = dialect;
    r->BeginDevice();
    return r;
}

FrameRenderer::~FrameRenderer() {
    const bool had = device_ != nullptr;
    device_.reset();
    // The programs are deleted now, not when the context goes: the one last used stays alive while
    // it is current.
    if (had) glUseProgram(0);
}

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

FrameRenderer::Stats FrameRenderer::Render(const engine::FrameDescription& frame,
                                           const std::function<void()>& waitForUi) {
    const auto start = std::chrono::steady_clock::now();
    Stats stats;
    if (!device_) return stats;
    Device& d = *device_;
    unresolved_ = false;
    d.target->Resize(frame.pixels, kSamples);
    const glm::ivec2 size = d.target->size();
    const bool meshesSame = drawnAny_ && frame.meshes == drawn_.meshes;
    const bool boardSame = boardKept_ && meshesSame && d.target->boardKept();
    // The first frame of a board at rest keeps a copy of it; later frames in which only the UI changed
    // (a pulsing label, a counting number) repaint only the area that changed, from that copy. A
    // board that moves frame after frame is drawn with its UI in one multisampled pass, and not kept.
    // So is a window's first frame, resolved straight into the window: it then draws with the fewest
    // programs and states (no copy into the window), which is what a first launch waits for while
    // the driver generates their code. The next frame of a still board keeps it.
    const bool firstInWindow = !drawnAny_ && resolveInPresent_;
    const bool keep = !boardSame && !firstInWindow && (meshesSame || !boardMoved_);
    boardMoved_ = !meshesSame;
    stats.boardRedrawn = !boardSame;
    bool uiReady = !waitForUi;
    const auto ui = [&]() -> const engine::FrameDescription& {
        if (!uiReady) waitForUi();
        uiReady = true;
        stats.uiElements = frame.uiElements;
        return frame;
    };
    if (!boardSame && !keep) {
        d.target->Begin();
        DrawBoard(frame.meshes, size, stats);
        DrawUi(ui(), stats);
        stats.uiArea = glm::ivec4(0, 0, size);
        boardKept_ = false;
        stats.submitMilliseconds = MillisecondsSince(start);
        unresolved_ = resolveInPresent_ && d.target->ResolvesInto();
        if (!unresolved_) d.target->Resolve();
    } else {
        if (keep) {
            d.target->Begin();
            DrawBoard(frame.meshes, size, stats);
            d.target->Resolve();
            d.target->KeepBoard();
            boardKept_ = true;
        }
        ui();
        std::optional<glm::ivec4> area;  // none: the whole frame
        if (boardSame) area = engine::ChangedArea(drawn_.ui, frame.ui);
        stats.uiArea = area ? *area : glm::ivec4(0, 0, size);
        if (boardSame) d.target->RestoreBoard(stats.uiArea);
        d.target->BeginOver();  // the UI over the resolved frame: its shapes and glyphs smooth their own edges
        if (area) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(area->x, area->y, area->z, area->w);
        }
        if (stats.uiArea.z > 0 && stats.uiArea.w > 0) DrawUi(frame, stats);
        glDisable(GL_SCISSOR_TEST);
        stats.submitMilliseconds = MillisecondsSince(start);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    d.meshes.Collect();
    stats.cpuMilliseconds = MillisecondsSince(start);
    return stats;
}

FrameRenderer::Stats FrameRenderer::RenderToWindow(const engine::FrameDescription& frame, glm::ivec2 corner) {
    const auto start = std::chrono::steady_clock::now();
    Stats stats;
    if (!device_) return stats;
    const glm::ivec2 pixels = glm::max(frame.pixels, glm::ivec2(1));
    const glm::ivec4 area(corner, pixels);
    RenderTarget& target = *device_->target;
    const bool meshesSame = drawnAny_ && frame.meshes == drawn_.meshes && drawn_.pixels == pixels;
    stats.uiElements = frame.uiElements;
    if (meshesSame && target.windowBoardKept(pixels)) {
        target.DrawWindowBoard(area);
        stats.boardRedrawn = false;
    } else {
        glViewport(corner.x, corner.y, pixels.x, pixels.y);
        DrawBoard(frame.meshes, pixels, stats);
        if (meshesSame && windowKeeps_) windowKeeps_ = target.KeepWindowBoard(area);
        else target.ForgetWindowBoard();
        glViewport(corner.x, corner.y, pixels.x, pixels.y);
    }
    DrawUi(frame, stats);
    boardKept_ = false;  // drawn elsewhere: the kept board no longer goes with the last frame
    stats.submitMilliseconds = MillisecondsSince(start);
    device_->meshes.Collect();
    stats.cpuMilliseconds = stats.submitMilliseconds;
    return stats;
}

void FrameRenderer::DrawBoard(const engine::MeshDrawList& meshes, glm::ivec2 pixels, Stats& stats) {
    const SceneRenderer::Result drawn = device_->scene->Draw(meshes, pixels.y);
    stats.meshes = drawn.meshes;
    stats.drawCalls = drawn.drawCalls;
    stats.triangles = drawn.triangles;
    drawn_.meshes = meshes;
}

void FrameRenderer::DrawUi(const engine::FrameDescription& frame, Stats& stats) {
    if (frame.atlas) device_->ui->Draw(frame.ui, *frame.atlas);
    drawn_.pixels = frame.pixels;
    drawn_.ui = frame.ui;
    drawnAny_ = true;
    stats.uiQuads = frame.ui.quads();
    stats.uiDrawCalls = frame.atlas ? static_cast<int>(frame.ui.batches.size()) : 0;
}

bool FrameRenderer::FrameChanged(const engine::FrameDescription& frame) const {
    return !drawnAny_ || !frame.SamePicture(drawn_);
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
