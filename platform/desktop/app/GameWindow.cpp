/*
 * Makes the SDL window with its GL context and owns both until destruction. Open sets the
 * framebuffer attributes before creating the window, because SDL uses them at that point. It tries
 * desktop GL first, then OpenGL ES, and keeps the dialect that worked for building shaders. The
 * window stays hidden until all of this is done, so a failed start shows nothing.
 */
#include "platform/desktop/app/GameWindow.h"

#include <SDL.h>

#include "game/art/IconCanvas.h"

namespace platform::desktop {

namespace {

// SDL applies these attributes to the next context created. Each call sets all three, so the ES
// attempt (3.0) keeps nothing from the failed core attempt (3.3).
bool MakeContext(SDL_Window* window, bool es, SDL_GLContext& context) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}

// The window's icon: a glossy ring, painted like the game's other pictures.
void SetIcon(SDL_Window* window) {
    game::IconCanvas c({64, 64});
    c.Ring({0.5f, 0.52f}, 0.3f, 0.2f, game::IconCanvas::Paint({1.0f, 0.55f, 0.6f, 1}, {0.85f, 0.25f, 0.4f, 1}));
    c.Arc({0.5f, 0.52f}, 0.3f, 0.06f, 1.9f, 2.9f, glm::vec4(1, 1, 1, 0.8f));
    engine::RgbaImage image = c.Take();
    // The surface borrows the image's pixels, so the image must outlive it. The pitch is bytes per
    // row: 64 pixels of 4 bytes give 256.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.size.x, image.size.y, 32,
                                                              image.size.x * 4, SDL_PIXELFORMAT_RGBA32);
    // The icon is optional: without a surface the window still opens.
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, glm::ivec2 size, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn offscreen and copied in
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                              SDL_WINDOW_HIDDEN);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GLContext context = nullptr;
    gl::GlslDialect dialect = gl::GlslDialect::Core33;
    if (!MakeContext(window, false, context)) {
        dialect = gl::GlslDialect::Es30;
        if (!MakeContext(window, true, context)) {
            error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            return nullptr;
        }
    }
    SDL_GL_MakeCurrent(window, context);
    // Wait for the display's refresh when swapping, so animation runs at its pace and no faster.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    SetIcon(window);
    SDL_SetWindowMinimumSize(window, 180, 320);
    // From here the destructor frees the window and context; the failure path above has to destroy
    // the window itself.
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->window_ = window;
    w->context_ = context;
    w->dialect_ = dialect;
    SDL_ShowWindow(window);
    return w;
}

GameWindow::~GameWindow() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 GameWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    // Differs from the window size on high-density screens: at a scale of 2, a 270x480 window has
    // 540x960 pixels.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GameWindow::ToggleFullscreen() {
    // The desktop flag contains SDL's plain fullscreen bit, so the test is true in either
    // fullscreen mode.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::Swap() { SDL_GL_SwapWindow(window_); }

uint32_t GameWindow::id() const { return SDL_GetWindowID(window_); }

}  // namespace platform::desktop
