#include "app/desktop/DesktopShell.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace app::desktop {

namespace {
double Seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// A virtual screen point as canvas units (origin centre, y up), where the host's overlay works.
glm::vec2 ScreenToCanvas(glm::vec2 s) {
    const float k = engine::Canvas::kReferenceHeight / 1920.0f;
    return {(s.x - 540) * k, (960 - s.y) * k};
}
}  // namespace

DesktopShell::~DesktopShell() {
    if (core_) core_->Quit();
    if (services_) services_->Detach();
    core_.reset();
    screen_.reset();
    services_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool DesktopShell::Setup() {
    if (!(services_ = DesktopServices::Open(options_, log_))) return false;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        services_->log().Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    screen_ = platform::desktop::GameScreen::Open({options_.width, options_.height},
                                                  services_->files().PathOf("fonts/DejaVuSans-Bold.ttf"), services_->log());
    if (!screen_) return false;
    core_ = std::make_unique<AppCore>(services_->ForCore(), log_);
    services_->Attach(*core_);
    if (!options_.recordPath.empty()) {
        recordFile_.open(options_.recordPath);
        if (!recordFile_) services_->log().Error("Cannot write the recording " + options_.recordPath);
        else recorder_ = std::make_unique<SessionRecorder>(*core_, recordFile_);
    }
    screen_->SetResources(&core_->session().resources());
    if (!core_->Init(options_.diagnostics ? AppCore::SceneKind::Diagnostics : AppCore::SceneKind::Game)) return false;
    services_->log().Info("Data folder: " + services_->dataDir());
    return true;
}

void DesktopShell::Pointer(AppEvent::Type type, glm::vec2 windowPoint) {
    const glm::vec2 screen = screen_->ToVirtual(windowPoint);
    platform::desktop::HostOverlay& overlay = services_->overlay();
    if (!overlay.active()) return core_->Event(AppEvent::Pointer(type, screen));
    if (type == AppEvent::Type::Press) overlay.Press(ScreenToCanvas(screen));
    if (type == AppEvent::Type::Release) overlay.Release(ScreenToCanvas(screen));
    screen_->Changed();
}

void DesktopShell::Key(int key) {
    platform::desktop::HostOverlay& overlay = services_->overlay();
    if (key == SDLK_F11) return screen_->ToggleFullscreen();
    // The Android back key: it closes the host's screen when one shows, else goes to the host.
    if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && overlay.active()) return overlay.Back(), screen_->Changed();
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return core_->Event(AppEvent::Back());
    if (overlay.active()) return;
    if ((key >= SDLK_1 && key <= SDLK_9) || key == SDLK_r)
        core_->Event(AppEvent::KeyDown(static_cast<char>(key == SDLK_r ? 'r' : '1' + (key - SDLK_1))));
}

void DesktopShell::HandleEvent(const SDL_Event& e) {
    using Type = AppEvent::Type;
    const Uint8 w = e.window.event;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: core_->Suspend(); break;
        case SDL_APP_DIDENTERFOREGROUND: core_->Resume(); break;
        case SDL_WINDOWEVENT:
            if (w == SDL_WINDOWEVENT_SIZE_CHANGED || w == SDL_WINDOWEVENT_RESIZED) screen_->Changed();
            if (w == SDL_WINDOWEVENT_EXPOSED || w == SDL_WINDOWEVENT_RESTORED) screen_->Exposed();
            // A minimised or hidden window is the desktop's "in the background".
            if (w == SDL_WINDOWEVENT_MINIMIZED || w == SDL_WINDOWEVENT_HIDDEN) core_->Suspend();
            if (w == SDL_WINDOWEVENT_RESTORED || w == SDL_WINDOWEVENT_SHOWN || w == SDL_WINDOWEVENT_MAXIMIZED) core_->Resume();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Type::Press : Type::Release, {e.button.x, e.button.y});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Pointer(Type::Move, {e.motion.x, e.motion.y});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            Pointer(e.type == SDL_FINGERDOWN ? Type::Press : e.type == SDL_FINGERUP ? Type::Release : Type::Move,
                    glm::vec2(e.tfinger.x, e.tfinger.y) * screen_->WindowSize());
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) Key(e.key.keysym.sym);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: services_->gamepads().Handle(e); break;
        default: break;
    }
}

bool DesktopShell::Busy() const {
    if (core_->paused()) return false;
    engine::Scene& scene = core_->session().scene();
    return drewLast_ || core_->hasPendingInput() || services_->overlay().moving() || scene.tweens().ShownCount() > 0 ||
           scene.coroutines().RunningCount() > 0;
}

int DesktopShell::Run() {
    if (!Setup()) return 1;
    // For measuring: leave by itself after this many seconds.
    const char* exitAfter = std::getenv("RINGPOUR_EXIT_AFTER_SECONDS");
    const uint64_t start = SDL_GetPerformanceCounter();
    uint64_t last = start;
    while (!quit_ && core_->running()) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, Busy() ? (drewLast_ ? 0 : 8) : 500)) {
            HandleEvent(e);
            while (SDL_PollEvent(&e)) HandleEvent(e);
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const double dt = Seconds(now - last);
        last = now;
        core_->Frame(dt);
        services_->overlay().Update(std::min(dt, 0.1));
        drewLast_ = core_->drawing() && screen_->DrawIfChanged(core_->session().scene(), services_->overlay());
        if (drewLast_ && screen_->framesDrawn() == 1) {
            // What the first frame does not need is started once it is up.
            services_->log().Info("First frame shown");
            services_->audio().Open();
            screen_->WarmUp();
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) services_->log().Info(std::string("No game controllers: ") + SDL_GetError());
        }
        // Without a display refresh to wait for (some drivers ignore it), keep to 60 frames a second.
        const double spent = Seconds(SDL_GetPerformanceCounter() - now);
        if (drewLast_ && spent < AppCore::kFrameSeconds) SDL_Delay(static_cast<Uint32>((AppCore::kFrameSeconds - spent) * 1000));
        if (exitAfter && Seconds(SDL_GetPerformanceCounter() - start) >= std::atof(exitAfter)) break;
    }
    services_->log().Info("Leaving: frames drawn " + std::to_string(screen_->framesDrawn()));
    return 0;
}

}  // namespace app::desktop
