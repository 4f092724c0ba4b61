#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/LayoutData.h"
#include "game/core/LevelData.h"

namespace engine {
class KeyValueStore;
class NativeBridge;
class AudioDevice;
class FileProvider;
class HostChannel;
}  // namespace engine

namespace game {

struct ConfigCheck;

// One run of the game: the engine services wired to a scene, the scene built, frames run.
// The platform supplies the store, the native bridge (the host) and the audio device; the session
// owns the rest. Used the same way by the windowed game and the headless runner.
class GameSession {
public:
    struct Options {
        const engine::FileProvider* files = nullptr;  // the shipped files (levels, layouts); required
        engine::KeyValueStore* store = nullptr;  // required
        engine::NativeBridge* bridge = nullptr;  // required
        engine::AudioDevice* audio = nullptr;    // may be null (silent)
        uint64_t seed = 20261222;
    };

    GameSession(Options options, engine::Log& log);
    ~GameSession();

    // Reads and checks the level and layout configurations, then creates the scene and runs its first
    // frame. Returns false, with one error line logged, when a configuration is broken; the store is
    // not touched then.
    bool Start();
    // Level and layout records already checked by the game's rules (a page checks its compiled-in
    // configurations when it is built): every later Start takes these instead of reading and
    // checking the texts.
    void UseCheckedConfigs(LevelData levels, Root layout);
    // What Start leaves for after the first frame, so that frame comes sooner: makes the board's
    // sounds (once per session), before any input can play one, and solves every level of the
    // configuration Start read, logging a warning line for each one that cannot be won or is won at
    // the start (once per Start). Later calls do nothing. The app core calls it in its first frame
    // after the start, the headless runner right after it.
    void FinishStart();
    bool levelsJudged() const { return !unjudged_; }
    // Creates the developer diagnostics scene instead of the game (no configurations needed) and
    // runs its first frame.
    bool StartDiagnostics();
    // Ends the run as quitting does: every object destroyed, the store kept.
    void Stop();
    // For a playable ad, right after Start. Play starts on level 1's board (and its guide): the
    // start screen is put away for good, as if Play had been tapped, and with it the pause button
    // that leads back to it (the top-right corner is where ad containers put their close control).
    // The shop is left out: in a few levels its only use would be videos, which an ad cannot show.
    // The victory screen's shade covers a screen of any shape (a page's canvas, widened or lengthened).
    void ArrangeForAd();
    bool running() const { return running_; }

    void Tick(double dt) { scene_->Tick(dt); }

    engine::Scene& scene() { return *scene_; }
    engine::Log& log() { return log_; }
    engine::Random& random() { return random_; }
    engine::Resources& resources() { return resources_; }
    engine::HostCallbackQueue& hostCallbacks() { return callbacks_; }
    engine::KeyValueStore& store() { return *options_.store; }

private:
    // Reads both configuration texts and checks them by the game's rules; false, with the error
    // line logged, when one is missing or broken.
    bool ReadConfigs(ConfigCheck& check);
    // Logs the warnings for the levels Start read (once per Start).
    void JudgeLevels();
    // Makes a new scene on the session's services, lets `build` fill it, and runs its first frame.
    void OpenScene(const std::function<void()>& build);

    Options options_;
    engine::Log& log_;
    engine::Random random_;
    engine::Resources resources_;
    engine::HostCallbackQueue callbacks_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::HostChannel> channel_;
    struct CheckedConfigs {
        LevelData levels;
        Root layout;
    };
    std::optional<CheckedConfigs> checked_;  // from UseCheckedConfigs
    std::optional<LevelData> unjudged_;  // the levels Start checked, until FinishStart solves them
    bool soundsMade_ = false;
    bool running_ = false;
};

}  // namespace game
