#include "platform/android/shell/GameSurface.h"

#include <future>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/gl/GlApi.h"

namespace platform::android {

GameSurface::GameSurface(engine::Resources& resources, Options options, engine::Log& log)
    : resources_(resources), options_(std::move(options)), log_(log) {}

GameSurface::~GameSurface() = default;

bool GameSurface::Build() {
    std::string error, fontError;
    renderer_ = gl::FrameRenderer::Begin(gl::GlslDialect::Es30);
    if (!fontOpened_) {
        // The font comes out of the game's files (the app package on the phone), once: what the UI
        // needs stays on the CPU when a context is lost.
        fontOpened_ = true;
        static const engine::MemoryFiles kNoFiles;
        const engine::FileProvider& files = resources_.files() ? *resources_.files() : kNoFiles;
        if (!describer_.OpenFont(files, fontError)) log_.Error("Labels are not drawn: " + fontError);
        describer_.SetResources(&resources_);
    }
    if (!renderer_->Ready(error)) {
        renderer_.reset();
        log_.Error("Cannot build the shaders: " + error);
        return false;
    }
    dirty_ = true;
    shown_ = warm_ = false;
    return true;
}

void GameSurface::Start() {
    stopped_ = false;
    dirty_ = true;  // the window's buffers may hold anything after a pause
}

bool GameSurface::Draw(engine::Scene& scene, const SafeAreaBox& box) {
    if (stopped_) return false;
    if (lost_) {
        // The old renderer's deletes go to the new context, which holds none of those names yet, so
        // they are ignored; then everything is made again.
        renderer_.reset();
        lost_ = false;
        ++rebuilds_;
        if (!Build()) return false;
    }
    if (!renderer_) return false;
    // Once a first frame is on the screen, what it did not need is made before the next one.
    if (shown_ && !warm_) {
        renderer_->WarmUp();
        describer_.PreloadGlyphs();
        warm_ = true;
    }
    const glm::ivec4 viewport = box.viewport();
    // The frame's description (3D list and UI draw list), made once, against the last one drawn.
    // A frame drawn whatever it shows, offscreen, has its UI painted while the board is drawn.
    std::future<void> ui;
    const bool overlap = dirty_ && !options_.multisampledWindow;
    if (overlap) {
        ui = describer_.DescribeBoardFirst(scene, box.viewportSize());
    } else {
        const engine::FrameDescription& described = describer_.Describe(scene, box.viewportSize());
        if (!dirty_ && !renderer_->FrameChanged(described)) return false;
    }
    dirty_ = false;
    const engine::FrameDescription& frame = describer_.last();
    if (options_.multisampledWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, options_.windowFramebuffer);
        renderer_->RenderToWindow(frame, glm::ivec2(viewport.x, viewport.y));
    } else {
        if (overlap) renderer_->Render(frame, [&ui] { ui.get(); });
        else renderer_->Render(frame);
        glBindFramebuffer(GL_FRAMEBUFFER, options_.windowFramebuffer);
        glViewport(0, 0, box.display().x, box.display().y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);  // the bars beside the game area
        renderer_->Present(viewport);
    }
    shown_ = true;
    return true;
}

}  // namespace platform::android
