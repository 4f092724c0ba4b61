#include "app/desktop/DesktopShell.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <vector>

#include "platform/desktop/input/SdlEvents.h"

namespace app::desktop {

namespace {
double Seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

DesktopShell::~DesktopShell() {
    if (core_) core_->Quit();
    if (services_) services_->Detach();
    recorder_.reset();
    core_.reset();
    screen_.reset();
    services_.reset();
    SDL_Quit();
}

bool DesktopShell::Open() {
    if (!(services_ = DesktopServices::Open(options_, log_))) return false;
    if (!platform::desktop::GameScreen::StartVideo(services_->log())) return false;
    // The game (its store, levels and scene) needs no window: it is built on a thread of its own
    // while this one connects to the display, makes the window and the GL context and builds the
    // shaders, the longest part of the start. Neither side touches the other's objects until both
    // are done; what the window side logs meanwhile is written once the game is built.
    std::future<bool> started = std::async(std::launch::async, [this] { return StartCore(); });
    engine::Log screenLog;
    std::vector<engine::LogLine> screenLines;
    screenLog.AddSink([&screenLines](const engine::LogLine& line) { screenLines.push_back(line); });
    screen_ = platform::desktop::GameScreen::Open({options_.width, options_.height}, screenLog);
    const bool coreStarted = started.get();
    for (const engine::LogLine& line : screenLines) services_->log().Write(line.level, line.text);
    if (!fontError_.empty()) services_->log().Error("Labels are not drawn: " + fontError_);
    if (!screen_ || !coreStarted) return false;
    screen_->SetFrames(&core_->frames());
    services_->log().Info("Data folder: " + services_->dataDir());
    return true;
}

bool DesktopShell::StartCore() {
    core_ = std::make_unique<AppCore>(services_->ForCore(), log_);
    services_->Attach(*core_);
    // The game's frames: its font, and the host's screens painted over the game.
    if (!core_->frames().OpenFont(services_->files(), fontError_)) fontError_ = fontError_.empty() ? "no font" : fontError_;
    platform::desktop::HostOverlay& overlay = services_->overlay();
    core_->frames().SetOverlay([&overlay](engine::UiPainter& painter, engine::SpriteAtlas& sprites) { overlay.Draw(painter, sprites); });
    if (watch_) watch_(*core_);
    if (!options_.recordPath.empty()) recorder_ = SessionRecorder::ToFile(*core_, options_.recordPath);
    return core_->Init(options_.diagnostics ? AppCore::SceneKind::Diagnostics : AppCore::SceneKind::Game);
}

void DesktopShell::Pointer(engine::PointerInput::Type type, glm::vec2 windowPoint) {
    const glm::vec2 screen = screen_->ToVirtual(windowPoint);
    platform::desktop::HostOverlay& overlay = services_->overlay();
    if (!overlay.active()) return core_->Event(AppEvent::Pointer(type, screen));
    if (type == engine::PointerInput::Type::Press) overlay.Press(overlay.CanvasOf(screen));
    if (type == engine::PointerInput::Type::Release) overlay.Release(overlay.CanvasOf(screen));
    screen_->Changed();
}

void DesktopShell::Key(int key) {
    platform::desktop::HostOverlay& overlay = services_->overlay();
    const bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK;
    if (key == SDLK_F11) return screen_->ToggleFullscreen();
    // The Android back key: it closes the host's screen when one shows, else goes to the game.
    if (back && overlay.active()) return overlay.Back(), screen_->Changed();
    if (back) return core_->Event(AppEvent::Back());
    if (!overlay.active() && ((key >= SDLK_1 && key <= SDLK_9) || key == SDLK_r))
        core_->Event(AppEvent::KeyDown(static_cast<char>(key == SDLK_r ? 'r' : '1' + (key - SDLK_1))));
}

void DesktopShell::HandleEvent(const SDL_Event& e) {
    using platform::desktop::SdlEvents;
    if (auto pointer = SdlEvents::PointerOf(e, screen_->WindowSize()))
        return Pointer(pointer->type, pointer->window);
    if (e.type == SDL_KEYDOWN && !e.key.repeat) return Key(e.key.keysym.sym);
    if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) return services_->gamepads().Handle(e);
    const SdlEvents::Window w = SdlEvents::WindowOf(e);
    quit_ = quit_ || w.quit;
    if (w.resized) screen_->Changed();
    if (w.exposed) screen_->Exposed();
    if (w.background) core_->Suspend();
    if (w.foreground) core_->Resume();
}

void DesktopShell::Pass(double dt) {
    platform::desktop::HostOverlay& overlay = services_->overlay();
    const bool covered = overlay.active();  // the game holds under the host's screen
    overlay.Update(std::min(dt, 0.1));  // a screen asked for with a delay joins when its time comes
    if (!covered) core_->Frame(dt);
    drewLast_ = core_->drawing() && screen_->DrawIfChanged();
    if (drewLast_ && screen_->framesDrawn() == 1) {
        services_->FirstFrameShown();
        screen_->WarmUp();
    }
}

bool DesktopShell::Busy() const {
    if (core_->paused()) return false;
    const platform::desktop::HostOverlay& overlay = services_->overlay();
    if (overlay.active()) return drewLast_ || overlay.moving();
    return drewLast_ || overlay.waiting() || core_->busy();
}

int DesktopShell::Run() {
    if (!Open()) return 1;
    const char* exitAfter = std::getenv("RINGPOUR_EXIT_AFTER_SECONDS");  // for measuring
    const uint64_t start = SDL_GetPerformanceCounter();
    for (uint64_t last = start; !quit_ && core_->running();) {
        // With nothing moving the loop sleeps on the event queue, so a still board costs no CPU.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, Busy() ? (drewLast_ ? 0 : 8) : 500))
            for (HandleEvent(e); SDL_PollEvent(&e);) HandleEvent(e);
        const uint64_t now = SDL_GetPerformanceCounter();
        Pass(Seconds(now - last));
        last = now;
        // Without a display refresh to wait for (some drivers ignore it), keep to 60 frames a second.
        const double spent = Seconds(SDL_GetPerformanceCounter() - now);
        if (drewLast_ && spent < AppCore::kFrameSeconds) SDL_Delay(static_cast<Uint32>((AppCore::kFrameSeconds - spent) * 1000));
        if (exitAfter && Seconds(SDL_GetPerformanceCounter() - start) >= std::atof(exitAfter)) break;
    }
    services_->log().Info("Leaving: frames drawn " + std::to_string(screen_->framesDrawn()));
    return 0;
}

}  // namespace app::desktop
