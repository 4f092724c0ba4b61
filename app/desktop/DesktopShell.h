#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "app/core/AppCore.h"
#include "app/core/SessionRecorder.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/DesktopServices.h"
#include "platform/desktop/app/GameScreen.h"

typedef union SDL_Event SDL_Event;

namespace app::desktop {

// The game in a window: SDL's events become the core's events (pointer and touch go to the host's
// overlay while one shows), the wall clock goes to the core's fixed frames, and the screen draws
// when the picture changed. With nothing to wait for, the loop sleeps on the event queue, so a still
// board costs next to no CPU. Minimised, hidden or sent to the background, the game is suspended.
// While one of the host's screens shows (an ad, the rating prompt), the game's clock holds under it,
// as it does on a phone behind the host's own screens: only the host's screen can change the picture.
class DesktopShell {
public:
    // `watch`, when given, sees the core once it is made and before the game starts (tests trace it).
    explicit DesktopShell(const DesktopOptions& options, std::function<void(AppCore&)> watch = {})
        : options_(options), watch_(std::move(watch)) {}
    ~DesktopShell();
    // Runs until the window closes; the process exit status.
    int Run();

    // The parts of Run, for tests that drive the shell themselves: Open makes the window and starts
    // the game (false, after one error line, when it cannot); HandleEvent takes one SDL event; Pass
    // runs what `wallSeconds` of the wall clock hold and draws when the picture changed.
    bool Open();
    void HandleEvent(const SDL_Event& event);
    void Pass(double wallSeconds);
    AppCore& core() { return *core_; }
    platform::desktop::HostOverlay& overlay() { return services_->overlay(); }
    // Whether the loop should run its next pass at once rather than sleep on the event queue: the
    // last pass drew, or something moves by the clock (the game, or the host's screen over it). A
    // host's screen that stands still (the rating prompt) holds the game under it, so the loop
    // sleeps as on a still board.
    bool Busy() const;
    // Frames drawn into the window so far.
    long long framesDrawn() const { return screen_ ? screen_->framesDrawn() : 0; }

private:
    void Pointer(engine::PointerInput::Type type, glm::vec2 windowPoint);
    void Key(int keycode);
    // Makes the core and starts the game in it (from Open, on a thread of its own).
    bool StartCore();

    DesktopOptions options_;
    std::function<void(AppCore&)> watch_;
    engine::Log log_;
    std::unique_ptr<DesktopServices> services_;
    std::unique_ptr<platform::desktop::GameScreen> screen_;
    std::unique_ptr<AppCore> core_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::string fontError_;  // why the game's labels are not drawn (from the core's start)
    bool quit_ = false, drewLast_ = false;
};

}  // namespace app::desktop
