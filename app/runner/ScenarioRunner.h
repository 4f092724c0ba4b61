#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/core/AppCore.h"
#include "app/core/SessionTrace.h"
#include "engine/core/Log.h"
#include "game/scene/GameSession.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/files/FolderFiles.h"
#include "platform/headless/ScriptedHost.h"

namespace engine {
class KeyValueStore;
class GameObject;
}

#ifdef RINGPOUR_HAS_JVM
namespace platform::jni {
class JvmHost;
}
#endif

namespace runner {

// The headless game driven by a plain-text script, tracing everything the game does as JSON lines: a
// thin shell over the app core with the scripted host, silent audio and the virtual clock.
class ScenarioRunner {
public:
    struct Options {
        std::string assetDir;  // the folder of the shipped files
        std::string dataDir;  // empty: a fresh temporary folder, removed when the runner ends
        int fps = 60;
        uint64_t seed = 20261222;
        bool diagnostics = false;  // run the developer diagnostics scene instead of the game
        std::string jvmClassPath;  // non-empty: the host is the Java host class on this class path
    };

    ScenarioRunner(Options options, std::ostream& traceOut);
    ~ScenarioRunner();

    // Runs every command of the script. Returns 0 when it ran to its end, 1 when a command failed
    // (the trace's last line is then an error event).
    int Run(std::istream& script);
    // Runs one command line. Returns false (after tracing an error event) when it failed.
    bool Execute(const std::string& line);

    game::GameSession& session() { return core_->session(); }
    app::AppCore& core() { return *core_; }
    engine::KeyValueStore& store() { return *store_; }
    engine::Log& log() { return log_; }
    const platform::FolderFiles& files() const { return files_; }
    platform::ScriptedHost& host() { return host_; }
    // Runs frames until `seconds` more virtual time has passed (at least one frame when > 0).
    void Advance(double seconds);
    // Runs exactly `frames` frames (fewer if the game stops).
    void RunFrames(long long frames);
    // A press and release at a screen point, delivered in one frame.
    void Click(glm::vec2 screen);
    // The screen point of pillar `index` of the board in play, if it exists.
    std::optional<glm::vec2> PillarPoint(int index) const;
    std::optional<glm::vec2> ObjectPoint(engine::GameObject& object) const;

private:
    bool Fail(const std::string& why);
    // The game scene, or the diagnostics scene when the options ask for it.
    void StartSession();
    void StartJavaHost();
    void ArmKillSwitch();
    bool RunCommand(const std::string& command, const std::vector<std::string>& words, const std::string& line);
    bool StoreCommand(const std::vector<std::string>& words, const std::string& line);
    engine::GameObject* FindObject(const std::string& name) const;
    void SyncTime();

    Options options_;
    app::SessionTrace trace_;
    platform::FolderFiles files_;
    engine::Log log_;
    platform::ScriptedHost host_;
    platform::RecordingAudio audio_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<app::AppCore> core_;
    std::string tempDir_;
    std::string hostError_;  // why the Java host could not be started
#ifdef RINGPOUR_HAS_JVM
    std::unique_ptr<platform::jni::JvmHost> jvm_;
#endif
    bool started_ = false;
};

}  // namespace runner
