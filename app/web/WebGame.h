#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/core/AppCore.h"
#include "app/core/SessionTrace.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/bridge/HostClassRegistry.h"
#include "platform/gl/FramePresenter.h"
#include "platform/web/EmbeddedFiles.h"
#include "platform/web/PlayableFinish.h"
#include "platform/web/ScreenFit.h"
#include "platform/web/browser/LocalStorage.h"
#include "platform/web/browser/WebAudioDevice.h"
#include "platform/web/browser/WebHost.h"

namespace app::web {

namespace gl = platform::gl;
using platform::HostClassRegistry;
using platform::web::EmbeddedFiles;
using platform::web::LocalStorage;
using platform::web::PlayableFinish;
using platform::web::ScreenFit;
using platform::web::WebAudioDevice;
using platform::web::WebHost;

// The browser shell over the app core: a WebGL 2 canvas that keeps the game's 9:16 aspect inside the
// window, mouse, touch and keys in, Web Audio out, the store over localStorage and the page's
// JavaScript host. The page's animation frames drive the core's fixed frames; a frame is drawn only
// when the picture changed. A hidden page is the core's background. With `trace`, everything the
// game does goes to the console as the scenario runner's JSON events, one console.log per event.
class WebGame {
public:
    struct Options {
        bool trace = false;
        // No host, no saved progress, no rewarded videos, straight onto level 1's board; an end card
        // after `playableLevels`. The game's log lines stay off the console (errors go to the page's
        // error channel); the page holds the game until its ad is shown (Hold).
        bool playable = false;
        int playableLevels = 5;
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
    // One animation frame at `nowMilliseconds`: the core's frames that are due, then a draw if
    // anything changed.
    void Frame(double nowMilliseconds);

    // Pointer events at canvas CSS pixels; keys as the core knows them ('1'..'9', 'r'); the back key.
    void Pointer(app::AppEvent::Type type, glm::vec2 cssPoint);
    void Key(char key);
    void Back();
    // The page went to the background or came back.
    void Visible(bool visible);
    // The page holds the game (an ad not shown yet, out of view, or over) or lets it go on. While
    // held or hidden no game frame runs, nothing is drawn, input is dropped and the sound is
    // suspended; released, play goes on where it stopped.
    void Hold(bool held);

    // For the page and its tests: where an active object or a pillar is on the screen, in canvas CSS
    // pixels; nullopt when it is inactive or off the screen.
    std::optional<glm::vec2> ObjectPoint(const std::string& name);
    std::optional<glm::vec2> PillarPoint(int index);
    std::string DumpState();
    long long framesDrawn() const { return presenter_.framesDrawn(); }
    // For measuring, each frame drawn since the last call: when its animation frame began and how
    // long its work took (game frames and drawing), in milliseconds.
    struct FrameTime {
        double at;
        double work;
    };
    std::vector<FrameTime> TakeFrameTimes() { return std::exchange(frameTimes_, {}); }

private:
    // Console lines (log lines, trace events) wait until the first frame is shown, and then go out
    // in their order, one console.log each: writing them cost the start about a millisecond.
    void Print(std::string line);
    void ReleaseConsole();
    void UseCheckedConfigs();
    void FitCanvas();
    // True when a frame was drawn.
    bool DrawIfChanged();
    bool running() const { return core_ && core_->running(); }
    bool stopped() const { return held_ || hidden_; }
    void ApplyPause(bool wasStopped);

    Options options_;
    engine::Log log_;
    struct ConsoleStream;
    std::unique_ptr<ConsoleStream> console_;
    std::unique_ptr<std::ostream> traceOut_;
    std::unique_ptr<app::SessionTrace> trace_;
    EmbeddedFiles files_{platform::web::kEmbeddedFiles, platform::web::kEmbeddedFileCount};  // the shipped files, compiled into the page
    LocalStorage storage_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<HostClassRegistry> registry_;
    std::unique_ptr<WebHost> host_;
    WebAudioDevice audio_;
    gl::FramePresenter presenter_{{}};
    std::unique_ptr<app::AppCore> core_;
    PlayableFinish finish_;
    int context_ = 0;
    glm::ivec2 pixels_{0};  // the canvas's drawing buffer
    glm::vec2 cssSize_{1};  // the canvas's size on the page
    ScreenFit fit_{cssSize_, pixels_, false};  // the game's screen on the canvas (the playable widens it)
    double lastMs_ = -1;
    double endCardAt_ = -1;  // scene time at which the end card shows
    bool held_ = false;
    bool hidden_ = false;
    bool warm_ = false;  // FramePresenter::WarmUp done
    bool holdConsole_ = true;
    std::vector<std::string> heldLines_;
    std::vector<FrameTime> frameTimes_;
};

}  // namespace app::web
