#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "platform/bridge/HostClassRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameSession.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/files/FolderFiles.h"
#include "platform/desktop/app/GameWindow.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/host/DesktopHost.h"
#include "platform/desktop/host/HostOverlay.h"
#include "platform/desktop/input/Gamepads.h"
#include "platform/gl/FrameRenderer.h"

typedef union SDL_Event SDL_Event;

#ifdef RINGPOUR_HAS_JVM
namespace platform::jni {
class JvmHost;
}
#endif

namespace platform::desktop {

// The game in a window. Each pass of the loop handles the window's events (pointer and touch go to
// the host's overlay when one shows, else into the scene's input queue in virtual screen pixels),
// runs one frame of the game on the wall clock, and draws only when the picture changed (or an
// animation of the renderer's own runs). With nothing to wait for, the loop sleeps on the event
// queue, so a still board costs next to no CPU.
class WindowedGame {
public:
    explicit WindowedGame(const WindowedOptions& options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Runs until the window closes; the process exit status.
    int Run();

    struct Counters {
        long long passes = 0;
        long long framesDrawn = 0;
        double lastFrameCpuMs = 0;
    };
    const Counters& counters() const { return counters_; }

private:
    bool Setup();
    void HandleEvent(const SDL_Event& event);
    void Pointer(engine::PointerInput::Type type, glm::vec2 windowPoint);
    void Key(int keycode);
    void Tap(glm::vec2 screen);
    // Draws when needed; returns true when a frame was drawn.
    bool DrawIfChanged();
    void Present();
    void ReportFrame() const;
    bool Busy();
    // True while the window is in the background and the game did not ask to keep running.
    bool Paused() const;
    std::string Status() const;

    WindowedOptions options_;
    std::string dataDir_;
    FolderFiles files_;
    engine::Log log_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<platform::HostClassRegistry> registry_;
    HostOverlay overlay_;
    std::unique_ptr<DesktopHost> host_;
#ifdef RINGPOUR_HAS_JVM
    std::unique_ptr<jni::JvmHost> jvm_;  // --jvm: the Java host instead of the desktop host
#endif
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<gl::FrameRenderer> renderer_;
    std::unique_ptr<game::GameSession> session_;
    Gamepads gamepads_;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool windowDirty_ = true;   // the window needs the last frame shown again
    bool sceneDirty_ = true;    // something the fingerprint cannot see changed (size, overlay)
    bool drewLast_ = false;
    bool inputPending_ = false;
    bool pointerDown_ = false;
    bool inBackground_ = false;  // minimised or hidden
    uint64_t lastHash_ = 0;
    uint64_t lastTicks_ = 0;
    Counters counters_;
    int exitStatus_ = 0;
};

}  // namespace platform::desktop
