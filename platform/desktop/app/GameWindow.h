#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/GlShader.h"

struct SDL_Window;

namespace platform::desktop {

// The game's window: portrait, resizable, sharp on high-density screens, with an OpenGL 3.3 core
// context (OpenGL ES 3.0 where desktop GL is missing) made current on the calling thread.
class GameWindow {
public:
    // Null, with the reason in `error`, when no window or context can be made. Needs SDL's video
    // subsystem to be initialised.
    static std::unique_ptr<GameWindow> Open(const std::string& title, glm::ivec2 size, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    gl::GlslDialect dialect() const { return dialect_; }
    glm::ivec2 windowSize() const;    // in window coordinates (what mouse events use)
    glm::ivec2 drawableSize() const;  // in GL pixels
    void ToggleFullscreen();
    // Shows what was drawn into the window's framebuffer.
    void Swap();
    uint32_t id() const;

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    gl::GlslDialect dialect_ = gl::GlslDialect::Core33;
};

}  // namespace platform::desktop
