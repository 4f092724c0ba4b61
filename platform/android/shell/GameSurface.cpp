/*
 * Draws the game's frames into the phone's window through one presenter and decides when GL may be
 * touched. Build comes first; a lost context only sets a flag, and the next Draw that is not
 * stopped does the rebuild. The window's framebuffer is either drawn into directly or receives a
 * finished copy with black around it.
 */
#include "platform/android/shell/GameSurface.h"

#include "engine/core/Log.h"
#include "platform/gl/GlApi.h"

namespace platform::android {

GameSurface::GameSurface(engine::FrameSource& frames, Options options, engine::Log& log)
    : frames_(frames),
      options_(options),
      log_(log),
      presenter_(gl::FramePresenter::Options{options.multisampledWindow, false}) {}

GameSurface::~GameSurface() = default;

bool GameSurface::Build() {
    std::string error;
    if (!presenter_.Build(gl::GlslDialect::Es30, error)) {
        log_.Error("Cannot build the shaders: " + error);
        return false;
    }
    shown_ = warm_ = false;
    return true;
}

void GameSurface::Start() {
    stopped_ = false;
    presenter_.Invalidate();  // the window's buffers may hold anything after a pause
}

bool GameSurface::Draw(const SafeAreaBox& box) {
    // Tested before lost_, so a context lost in the background stays flagged until Start allows GL
    // again.
    if (stopped_) return false;
    if (lost_) {
        // Cleared and counted before the attempt, so a failed rebuild counts too.
        lost_ = false;
        ++rebuilds_;
        std::string error;
        shown_ = warm_ = false;
        if (!presenter_.Rebuild(error)) {
            log_.Error("Cannot build the shaders: " + error);
            return false;
        }
    }
    if (!presenter_.ready()) return false;
    // Once a first frame is on the screen, what it did not need is made before the next one.
    if (shown_ && !warm_) {
        presenter_.WarmUp(frames_);
        warm_ = true;
    }
    const glm::ivec4 viewport = box.viewport();
    if (options_.multisampledWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, options_.windowFramebuffer);
        if (!presenter_.Draw(frames_, box.viewportSize(), glm::ivec2(viewport.x, viewport.y))) return false;
    } else {
        // An unchanged picture returns before the clear, leaving the window as it was.
        if (!presenter_.Draw(frames_, box.viewportSize())) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, options_.windowFramebuffer);
        glViewport(0, 0, box.display().x, box.display().y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);  // the bars beside the game area
        presenter_.Present(viewport);
    }
    shown_ = true;
    return true;
}

}  // namespace platform::android
