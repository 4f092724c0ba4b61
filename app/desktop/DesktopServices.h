#pragma once
#include <memory>
#include <string>

#include "app/core/AppCore.h"
#include "app/desktop/DesktopOptions.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/bridge/HostClassRegistry.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/host/DesktopHost.h"
#include "platform/desktop/host/HostOverlay.h"
#include "platform/desktop/input/Gamepads.h"
#include "platform/files/FolderFiles.h"

#ifdef RINGPOUR_HAS_JVM
namespace platform::jni {
class JvmHost;
}
#endif

namespace app::desktop {

// The desktop's choice of services: the shipped files from a folder, the player's data folder (XDG)
// with the SQLite store in it (a store in memory, after one error line, when it cannot be opened),
// the desktop host with its overlay screens, SDL's audio and the game controllers. The game's log
// and the desktop's own log (the host's, the window's) both go to standard error and to the data
// folder's log file; only the game's is part of the session (and of its trace).
class DesktopServices {
public:
    // Null, after one error line, when the options cannot be served (an unknown ad mode).
    static std::unique_ptr<DesktopServices> Open(const DesktopOptions& options, engine::Log& gameLog);
    ~DesktopServices();

    // The services for the core; `core` gets the host's callbacks and answers whether objects exist.
    app::Services ForCore();
    void Attach(app::AppCore& core);
    // Before the core goes: nothing is posted to its inbox any more.
    void Detach();
    // Starts what the first frame did not need (sound, game controllers).
    void FirstFrameShown();

    engine::Log& log() { return log_; }
    platform::desktop::HostOverlay& overlay() { return overlay_; }
    platform::desktop::Gamepads& gamepads() { return gamepads_; }
    platform::desktop::SdlAudioDevice& audio() { return *audio_; }
    const platform::FolderFiles& files() const { return files_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    explicit DesktopServices(const DesktopOptions& options);
    // --jvm: false, after one error line, when the Java host cannot be started.
    bool StartJavaHost(const std::string& classPath);

    uint64_t seed_;
    std::string dataDir_;
    platform::FolderFiles files_;
    engine::Log log_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<platform::HostClassRegistry> registry_;
    platform::desktop::HostOverlay overlay_;
    std::unique_ptr<platform::desktop::DesktopHost> host_;
    std::unique_ptr<platform::desktop::SdlAudioDevice> audio_;
    platform::desktop::Gamepads gamepads_;
#ifdef RINGPOUR_HAS_JVM
    std::unique_ptr<platform::jni::JvmHost> jvm_;  // --jvm: the Java host instead of the desktop host
#endif
};

}  // namespace app::desktop
