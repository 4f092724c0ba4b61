#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace engine {
class KeyValueStore;
class NativeBridge;
class AudioDevice;
class FileProvider;
class HostChannel;
}  // namespace engine

namespace game {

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
    // Creates the developer diagnostics scene instead of the game (no configurations needed) and
    // runs its first frame.
    bool StartDiagnostics();
    // Ends the run as quitting does: every object destroyed, the store kept.
    void Stop();
    bool running() const { return running_; }

    void Tick(double dt) { scene_->Tick(dt); }

    engine::Scene& scene() { return *scene_; }
    engine::Log& log() { return log_; }
    engine::Random& random() { return random_; }
    engine::Resources& resources() { return resources_; }
    engine::HostCallbackQueue& hostCallbacks() { return callbacks_; }
    engine::KeyValueStore& store() { return *options_.store; }

private:
    // Makes a new scene on the session's services, lets `build` fill it, and runs its first frame.
    void OpenScene(const std::function<void()>& build);

    Options options_;
    engine::Log& log_;
    engine::Random random_;
    engine::Resources resources_;
    engine::HostCallbackQueue callbacks_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::HostChannel> channel_;
    bool running_ = false;
};

}  // namespace game
