#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/FrameSource.h"
#include "platform/desktop/app/GameWindow.h"
#include "platform/desktop/input/Letterbox.h"
#include "platform/gl/FramePresenter.h"

namespace engine {
class Log;
}  // namespace engine

namespace platform::desktop {

// What the player sees: the window, the presenter behind it and the letterbox between them. Each
// pass the presenter describes the frame once (from the game's frame source: its 3D list and UI
// draw list, the host's screen painted in); it is drawn only when that differs from the last one
// drawn or the window changed size, and a window that was covered is shown the last frame again. For the measuring scripts it prints when frames reached the screen
// (RINGPOUR_REPORT_FIRST_FRAME, RINGPOUR_REPORT_FRAMES).
class GameScreen {
public:
    // Starts SDL's video and makes the window; null, after one error line, when no window, context
    // or shaders can be made. SDL_Quit is the caller's, after everything made on SDL is gone.
    static std::unique_ptr<GameScreen> Open(glm::ivec2 size, engine::Log& log);
    // Starts SDL's video (Open does it too, if not done before); false, after one error line, when
    // it cannot. Starting it can fork a helper (the D-Bus session's launcher): a caller that runs
    // threads of its own starts video before them, since a fork while another thread holds an
    // allocator's lock can leave the child stuck.
    static bool StartVideo(engine::Log& log);
    ~GameScreen();

    // Where the frames come from (the game's); set before the first DrawIfChanged.
    void SetFrames(engine::FrameSource* frames) { frames_ = frames; }
    // Draws the game's frame when needed; true when a frame was drawn.
    bool DrawIfChanged();
    // The window's size changed, or something the frame's description cannot show.
    void Changed() { presenter_->Invalidate(); }
    // The window was uncovered: show the last frame again.
    void Exposed() { windowDirty_ = true; }
    void ToggleFullscreen() { window_->ToggleFullscreen(); }
    // A window point as a virtual screen point.
    glm::vec2 ToVirtual(glm::vec2 windowPoint) const;
    glm::vec2 WindowSize() const { return glm::vec2(window_->windowSize()); }
    long long framesDrawn() const { return presenter_ ? presenter_->framesDrawn() : 0; }
    const gl::FrameRenderer::Stats& lastStats() const { return presenter_->lastStats(); }
    // Builds what the first frame did not need (the rest of the shaders, the counters' glyphs); call
    // once it is up.
    void WarmUp() { presenter_->WarmUp(*frames_); }

private:
    GameScreen() = default;
    void Present();
    void Report() const;

    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<gl::FramePresenter> presenter_;
    engine::FrameSource* frames_ = nullptr;
    bool windowDirty_ = true;
};

}  // namespace platform::desktop
