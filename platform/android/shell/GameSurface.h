#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/FrameSource.h"
#include "platform/android/shell/SafeAreaBox.h"
#include "platform/gl/FramePresenter.h"

namespace engine {
class Log;
}  // namespace engine

namespace platform::android {

// The game's picture on the phone's window: the presenter of the game's frames, and when it may
// draw. In the background
// no GL call is made at all (the surface can go at any moment). A context lost meanwhile takes every
// GL object with it: the renderer is made again on the new context (shaders, meshes, textures and
// glyphs upload again) before the next frame, which is drawn in full.
class GameSurface {
public:
    struct Options {
        // The window's own surface is multisampled: frames are drawn straight into it. Otherwise the
        // renderer multisamples offscreen and copies the frame in.
        bool multisampledWindow = false;
        unsigned windowFramebuffer = 0;  // the framebuffer of the window (0 for a real window)
    };

    // `frames` (the game's) must outlive the surface.
    GameSurface(engine::FrameSource& frames, Options options, engine::Log& log);
    ~GameSurface();
    GameSurface(const GameSurface&) = delete;
    GameSurface& operator=(const GameSurface&) = delete;

    // Makes the renderer on the current context. False after one error line.
    bool Build();
    // To the background: no GL call from here until Start.
    void Stop() { stopped_ = true; }
    // In front again.
    void Start();
    // The old context is gone and a new one is current (the renderer is rebuilt before the next draw).
    void ContextLost() { lost_ = true; }
    // The window's framebuffer is another from now on (tests draw into one of their own).
    void SetWindowFramebuffer(unsigned framebuffer) { options_.windowFramebuffer = framebuffer; }
    // The next draw draws in full (the window or its safe area changed).
    void Invalidate() { presenter_.Invalidate(); }
    // Draws the game's frame when its picture changed. True when it drew; false when nothing
    // changed, when stopped, or when the renderer cannot be rebuilt.
    bool Draw(const SafeAreaBox& box);

    bool stopped() const { return stopped_; }
    int rebuilds() const { return rebuilds_; }

private:
    engine::FrameSource& frames_;
    Options options_;
    engine::Log& log_;
    gl::FramePresenter presenter_;
    bool stopped_ = false;
    bool lost_ = false;
    bool shown_ = false;  // a frame was drawn by this renderer
    bool warm_ = false;   // and what the first frame did not need was made after it
    int rebuilds_ = 0;
};

}  // namespace platform::android
