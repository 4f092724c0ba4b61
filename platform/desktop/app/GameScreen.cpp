/*
 * Puts the game's frames on the desktop window, drawing a new one only when the presenter finds a
 * change. Open starts SDL video, then makes the window with its GL context, then the presenter,
 * whose shaders need that context. After that, DrawIfChanged sizes the frame through a Letterbox,
 * and Present places it in the window and swaps. windowDirty_ asks for the last frame again when
 * nothing new was drawn.
 */
#include "platform/desktop/app/GameScreen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include "engine/core/Log.h"

namespace platform::desktop {

namespace {
const glm::vec4 kBars{0.12f, 0.11f, 0.2f, 1};

// Wall-clock changes do not move this clock, so differences between two readings stay meaningful.
double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
}  // namespace

bool GameScreen::StartVideo(engine::Log& log) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Both bits must be set to skip SDL_Init, so Open can follow an earlier StartVideo without
    // starting SDL again.
    if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    log.Error(std::string("Cannot start SDL: ") + SDL_GetError());
    return false;
}

std::unique_ptr<GameScreen> GameScreen::Open(glm::ivec2 size, engine::Log& log) {
    if (!StartVideo(log)) return nullptr;
    std::unique_ptr<GameScreen> screen(new GameScreen());
    std::string error;
    screen->window_ = GameWindow::Open("Ringpour", size, error);
    if (!screen->window_) {
        log.Error(error);
        return nullptr;
    }
    // Until the first frame is drawn the window shows the letterbox colour, not whatever was there.
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    screen->window_->Swap();
    if (std::getenv("RINGPOUR_REPORT_FIRST_FRAME")) std::printf("first-present %.6f\n", MonotonicSeconds());
    gl::FramePresenter::Options options;
    options.resolveInPresent = true;  // every frame drawn is shown
    screen->presenter_ = std::make_unique<gl::FramePresenter>(options);
    if (!screen->presenter_->Build(screen->window_->dialect(), error)) {
        log.Error("Cannot build the shaders: " + error);
        return nullptr;
    }
    return screen;
}

GameScreen::~GameScreen() { presenter_.reset(); }  // GL objects go while the context is alive

// Builds the letterbox anew on each call, so a point is mapped with the window's present size even
// just after a resize.
glm::vec2 GameScreen::ToVirtual(glm::vec2 windowPoint) const {
    return Letterbox(window_->windowSize(), window_->drawableSize()).ToVirtual(windowPoint);
}

void GameScreen::Present() {
    const Letterbox box(window_->windowSize(), window_->drawableSize());
    const glm::ivec2 drawable = window_->drawableSize();
    const glm::ivec4 frame = box.viewport();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The letterbox bars, where the frame leaves any: clearing a full-size window costs a pass of its own.
    if (frame != glm::ivec4(0, 0, drawable)) {
        glViewport(0, 0, drawable.x, drawable.y);
        glClearColor(kBars.r, kBars.g, kBars.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    presenter_->Present(frame);
    window_->Swap();
    windowDirty_ = false;
}

bool GameScreen::DrawIfChanged() {
    const Letterbox box(window_->windowSize(), window_->drawableSize());
    // False means no new frame was drawn; the old one is then shown again only if the window needs
    // it, and that is neither reported nor returned as drawn.
    if (!presenter_->Draw(*frames_, box.viewportSize())) {
        if (windowDirty_) Present();
        return false;
    }
    Present();
    Report();
    return true;
}

void GameScreen::Report() const {
    // Both variables are read once, at the first report; later changes to the environment have no
    // effect.
    static const bool first = std::getenv("RINGPOUR_REPORT_FIRST_FRAME") != nullptr;
    static const bool every = std::getenv("RINGPOUR_REPORT_FRAMES") != nullptr;
    const long long drawn = framesDrawn();
    // With only the first-frame variable set, drawn = 1 prints and drawn = 2 returns here.
    if (!every && !(first && drawn == 1)) return;
    const double t = MonotonicSeconds();
    if (drawn == 1) std::printf("first-frame %.6f\n", t);
    if (every) std::printf("frame %lld %.6f %.3f\n", drawn, t, presenter_->lastStats().cpuMilliseconds);
    // Output to a pipe is buffered, so without the flush a reading script would get the lines
    // late.
    std::fflush(stdout);
}

}  // namespace platform::desktop
