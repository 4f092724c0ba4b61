#pragma once
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <glm/glm.hpp>

#include "app/runner/Trace.h"
#include "engine/core/Log.h"
#include "platform/bridge/HostClassRegistry.h"
#include "platform/files/FolderFiles.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameSession.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/web/PlayableFinish.h"
#include "platform/web/browser/LocalStorage.h"
#include "platform/web/browser/WebAudioDevice.h"
#include "platform/web/browser/WebHost.h"

namespace platform::web {

// The game in a browser page: a WebGL 2 canvas that keeps the game's 9:16 aspect inside the
// window, mouse and touch in, Web Audio out, the store over localStorage and the page's JavaScript
// host. The page's animation frames drive the game in fixed 1/60 s steps; a frame is drawn only
// when the picture changed. With `trace`, everything the game does goes to the console as the
// scenario runner's JSON events, one console.log per event.
class WebGame {
public:
    struct Options {
        bool trace = false;
        bool playable = false;        // no host, no saved progress; an end card after `levels`
        int playableLevels = 3;
        std::string storeUrl;
        std::string canvas = "#canvas";
        uint64_t seed = 20261222;
    };

    explicit WebGame(Options options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Makes the GL context and starts the game; false (after an error line) when it cannot.
    bool Start();
    // One animation frame: the game steps that are due, then a draw if anything changed.
    void Frame(double nowMilliseconds);

    void Pointer(engine::PointerInput::Type type, glm::vec2 cssPoint);
    // For the page and its tests: where an active object or a pillar is, in canvas CSS pixels.
    std::optional<glm::vec2> ObjectPoint(const std::string& name);
    std::optional<glm::vec2> PillarPoint(int index);
    std::string DumpState();
    long long framesDrawn() const { return framesDrawn_; }

    static WebGame* running;

private:
    void SetupTrace();
    void FitCanvas();
    glm::vec2 ToScreen(glm::vec2 css) const;
    glm::vec2 ToCss(glm::vec2 screen) const;
    void DrawIfChanged();
    void SyncTime();

    Options options_;
    engine::Log log_;
    struct ConsoleStream;
    std::unique_ptr<std::ostream> traceOut_;
    std::unique_ptr<runner::Trace> trace_;
    FolderFiles files_{"/assets"};  // the shipped files, embedded in the page
    LocalStorage storage_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<platform::HostClassRegistry> registry_;
    std::unique_ptr<WebHost> host_;
    WebAudioDevice audio_;
    std::unique_ptr<gl::FrameRenderer> renderer_;
    std::unique_ptr<game::GameSession> session_;
    PlayableFinish finish_;
    int context_ = 0;
    glm::ivec2 pixels_{0};   // the canvas's drawing buffer
    glm::vec2 cssSize_{1};   // the canvas's size on the page
    double lastMs_ = -1;
    double pendingSeconds_ = 0;
    double endCardAt_ = -1;  // scene time at which the end card shows
    bool pointerDown_ = false;
    bool sceneDirty_ = true;
    uint64_t lastHash_ = 0;
    long long framesDrawn_ = 0;
};

}  // namespace platform::web
