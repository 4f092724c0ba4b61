#include "platform/desktop/app/GameScreen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>

#include "engine/core/Log.h"
#include "game/art/SpriteArt.h"
#include "platform/desktop/host/HostOverlay.h"

namespace platform::desktop {

namespace {
const glm::vec4 kBars{0.12f, 0.11f, 0.2f, 1};

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
}  // namespace

bool GameScreen::StartVideo(engine::Log& log) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == (SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    log.Error(std::string("Cannot start SDL: ") + SDL_GetError());
    return false;
}

std::unique_ptr<GameScreen> GameScreen::Open(glm::ivec2 size, const engine::FileProvider& files, engine::Log& log) {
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
    // The shaders compile while the font is opened; the game is built meanwhile on a thread of its own.
    screen->renderer_ = gl::FrameRenderer::Begin(screen->window_->dialect());
    std::string fontError;
    const bool font = screen->describer_.OpenFont(files, fontError);
    if (!screen->renderer_->Ready(error)) {
        log.Error("Cannot build the shaders: " + error);
        return nullptr;
    }
    screen->renderer_->ResolveInPresent(true);
    game::SpriteArt::Install(screen->describer_.sprites());
    if (!font) log.Error("Labels are not drawn: " + fontError);
    return screen;
}

GameScreen::~GameScreen() { renderer_.reset(); }  // GL objects go while the context is alive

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
    renderer_->Present(frame);
    window_->Swap();
    windowDirty_ = false;
}

bool GameScreen::DrawIfChanged(engine::Scene& scene, const HostOverlay& overlay) {
    const Letterbox box(window_->windowSize(), window_->drawableSize());
    const engine::FrameDescriber::Overlay drawOverlay = [&](engine::UiPainter& painter) {
        overlay.Draw(painter, describer_.sprites());
    };
    gl::FrameRenderer::Stats stats;
    if (sceneDirty_) {
        // Drawn whatever it shows: the UI is painted while the board is drawn.
        std::future<void> ui = describer_.DescribeBoardFirst(scene, box.viewportSize(), drawOverlay);
        stats = renderer_->Render(describer_.last(), [&ui] { ui.get(); });
    } else {
        // The frame's description (3D list and UI draw list), made once, against the last one drawn.
        const engine::FrameDescription& frame = describer_.Describe(scene, box.viewportSize(), drawOverlay);
        if (!renderer_->FrameChanged(frame)) {
            if (windowDirty_) Present();
            return false;
        }
        stats = renderer_->Render(frame);
    }
    sceneDirty_ = false;
    lastFrameCpuMs_ = stats.cpuMilliseconds;
    Present();
    ++framesDrawn_;
    Report();
    return true;
}

void GameScreen::Report() const {
    static const bool first = std::getenv("RINGPOUR_REPORT_FIRST_FRAME") != nullptr;
    static const bool every = std::getenv("RINGPOUR_REPORT_FRAMES") != nullptr;
    if (!every && !(first && framesDrawn_ == 1)) return;
    const double t = MonotonicSeconds();
    if (framesDrawn_ == 1) std::printf("first-frame %.6f\n", t);
    if (every) std::printf("frame %lld %.6f %.3f\n", framesDrawn_, t, lastFrameCpuMs_);
    std::fflush(stdout);
}

}  // namespace platform::desktop
