#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/core/CoreFrames.h"
#include "app/core/ObservedBridge.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameSession.h"

namespace engine {
class FileProvider;
class KeyValueStore;
}  // namespace engine

namespace app {

// The services a platform shell chooses and hands to the core. They must outlive the core.
struct Services {
    const engine::FileProvider* files = nullptr;  // required: the shipped files
    engine::KeyValueStore* store = nullptr;       // required: the player's progress
    engine::NativeBridge* bridge = nullptr;       // required: the host
    engine::AudioDevice* audio = nullptr;         // null: silent
    uint64_t seed = 20261222;                     // of the game's random draws
    // The back key in the developer diagnostics, when the shell has no screen of its own to close:
    // handed to the host (which answers through the callback inbox). Null: it does nothing there.
    std::function<void()> back;
};

// What a shell reports. Pointer points are virtual screen pixels (1080 x 1920, origin top left).
struct AppEvent {
    enum class Type { Press, Release, Move, Key, Back, Text };
    Type type = Type::Press;
    glm::vec2 point{0};
    char key = 0;      // Key: '1'..'9' tap that pillar of the board (when a tap there reaches it),
                       // 'r' presses the retry button
    std::string text;  // Text: typed text (the game has no text field; it is dropped)

    static AppEvent Pointer(Type type, glm::vec2 point) { return {type, point, 0, {}}; }
    static AppEvent Pointer(engine::PointerInput::Type type, glm::vec2 point);
    static AppEvent KeyDown(char key) { return {Type::Key, {0, 0}, key, {}}; }
    static AppEvent Back() { return {Type::Back, {0, 0}, 0, {}}; }
};

// Sees what the core does, for the trace and the session recorder. Every hook runs on the thread
// that drives the core at the time (a window builds and starts it on a thread of its own, then
// runs its frames on the main thread).
class CoreWatcher {
public:
    virtual ~CoreWatcher() = default;
    // The scene is about to be built; `callbacks` are delivered in its first frame.
    virtual void OnStarting(const std::vector<engine::HostCallback>& callbacks) { (void)callbacks; }
    // A frame of `dt` is about to run with these inputs and host callbacks.
    virtual void OnFrame(double dt, const std::vector<engine::PointerInput>& inputs,
                         const std::vector<engine::HostCallback>& callbacks) {
        (void)dt, (void)inputs, (void)callbacks;
    }
    // The game's back key is about to act, between frames.
    virtual void OnBack() {}
    virtual void OnHostCall(const HostCall& call) { (void)call; }
    virtual void OnSound(const engine::AudioClip& clip) { (void)clip; }
};

// The game, the same on every platform: the session, its fixed frame order and the services the
// shell chose. A shell only turns its platform's events into calls:
//
//     AppCore core(services, log);
//     core.Init();                          // the scene built, its first frame run
//     per event:       core.Event({...});   // delivered at the next frame
//     per display tick: core.Frame(wallSecondsSinceLastTick); draw if core.drawing()
//     to background:   core.Suspend();  back: core.Resume();  at exit: core.Quit();
//
// The clock is fixed: every frame advances the game by exactly kFrameSeconds, whatever the wall
// clock did, so a windowed session replays frame for frame in the headless runner.
class AppCore {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // After a stall the game catches up at most this many frames; the rest of the time is dropped.
    static constexpr int kMostFramesPerCall = 6;

    enum class SceneKind { Game, Diagnostics };

    AppCore(Services services, engine::Log& log);
    ~AppCore();
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    // Builds the scene and runs its first frame. False when the game refused to start (a broken
    // configuration; one error line logged). The warnings for levels that make no puzzle come with
    // the next frame (GameSession::FinishStart).
    bool Init(SceneKind kind = SceneKind::Game);
    // Runs as many fixed frames as `elapsedSeconds` of wall time hold (with what earlier calls left
    // over), at most kMostFramesPerCall. None while suspended, unless the game asked to keep running
    // in the background. Returns the number of frames run.
    int Frame(double elapsedSeconds);
    // Runs exactly one frame of `dt` seconds (the headless runner's own clock).
    void Step(double dt);
    // A shell's event. Pointer events follow a finger: a press outside the screen is no press, and
    // moves and releases count only while pressed.
    void Event(const AppEvent& event);
    // A raw pointer event for the next frame, as it is (scripts).
    void Deliver(engine::PointerInput input) { pending_.push_back(input); }
    // To the background: the store committed, the sound paused, drawing stopped.
    void Suspend();
    // Back from the background: play goes on where it stopped, with no jump of the clock.
    void Resume();
    // Ends the run as quitting the app does: every object destroyed, the store kept and committed.
    void Quit();

    bool running() const { return session_->running(); }
    bool suspended() const { return suspended_; }
    // Whether the shell should draw: running and in the foreground.
    bool drawing() const { return running() && !suspended_; }
    // Whether the game's frames are stopped (suspended without leave to run in the background).
    bool paused() const;
    // Whether pointer events wait for the next frame.
    bool hasPendingInput() const { return !pending_.empty(); }
    // Whether the next frames can change the game without new input (input waiting, a tween or a
    // timed sequence running); false while paused. A shell may sleep on its events when not.
    bool busy() const;

    // Where hosts post their callbacks, from any thread; moved into the game once per frame.
    engine::HostCallbackQueue& hostInbox() { return inbox_; }
    game::GameSession& session() { return *session_; }
    // The game's frames, for a shell's presenter: what the game shows, described on demand.
    CoreFrames& frames() { return *frames_; }
    // Whether an object of that name is in the scene and shown (for hosts that ask).
    bool HasActiveObject(const std::string& name);
    // Where an active object of that name is in virtual screen pixels (it may lie off the screen: a
    // panel slid away); none when it is inactive or shown by no camera.
    std::optional<glm::vec2> ScreenPointOf(const std::string& name);
    // The virtual screen's size in pixels, where a shell shows the game wider than 9:16 (the playable).
    void SetScreenSize(glm::vec2 size) {
        if (running()) session_->scene().SetScreenSize(size);
    }
    // Lays the game out for an ad's page (GameSession::ArrangeForAd).
    void ArrangeForAd() { session_->ArrangeForAd(); }
    // The game's clock: seconds of play so far.
    double time() { return running() ? session_->scene().time() : 0; }
    // Configurations checked beforehand (the browser build checks them when the page is built), for
    // Init to take instead of parsing and checking the texts.
    void UseCheckedConfigs(game::LevelData levels, game::Root layout) {
        session_->UseCheckedConfigs(std::move(levels), std::move(layout));
    }
    // Whether the first frames have judged the levels (what the start leaves for them is done).
    bool levelsJudged() const { return session_->levelsJudged(); }
    engine::Log& log() { return log_; }
    const Services& services() const { return services_; }
    // A watcher sees every later start, frame, host call and sound; it must outlive the core.
    void AddWatcher(CoreWatcher* watcher) { watchers_.push_back(watcher); }

private:
    class WatchedAudio;
    void RunFrame(double dt);
    void TapAt(glm::vec2 screen);
    void Key(char key);
    // The game's back key closes the top panel, pauses, or hands it to the host (game::BackKey).
    void PressBack();

    Services services_;
    engine::Log& log_;
    std::unique_ptr<ObservedBridge> bridge_;
    std::unique_ptr<WatchedAudio> audio_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<CoreFrames> frames_;
    engine::HostCallbackQueue inbox_;
    std::vector<engine::PointerInput> pending_;
    std::vector<CoreWatcher*> watchers_;
    SceneKind kind_ = SceneKind::Game;
    double carried_ = 0;  // wall time not yet run as a frame
    bool pointerDown_ = false;
    bool suspended_ = false;
};

}  // namespace app
