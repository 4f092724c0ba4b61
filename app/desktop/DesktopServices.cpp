/*
 * Builds the desktop's services in order of need and lends them to the core by pointer, so this
 * object must outlive the core. Open makes the folder, logs, store, host and audio; ForCore hands
 * them out before the core exists, and Attach then ties the host's answers to that core's inbox.
 * Detach cuts those ties before the core goes.
 */
#include "app/desktop/DesktopServices.h"

#include <SDL.h>

#include <filesystem>

#include "engine/scene/Scene.h"
#include "platform/desktop/app/DataFolder.h"
#include "platform/store/SqliteStore.h"
#ifdef RINGPOUR_HAS_JVM
#include "platform/android/jni/JvmHost.h"
#endif

namespace app::desktop {

using platform::desktop::DataFolder;
using platform::desktop::DesktopHost;

DesktopServices::DesktopServices(const DesktopOptions& options)
    : seed_(options.seed), dataDir_(DataFolder::Resolve(options.dataDir)), files_(options.assetDir) {}

std::unique_ptr<DesktopServices> DesktopServices::Open(const DesktopOptions& options, engine::Log& gameLog) {
    std::unique_ptr<DesktopServices> s(new DesktopServices(options));
    std::error_code ec;
    // With an error code this reports a failure without throwing; a store that then cannot open
    // falls back to memory below.
    std::filesystem::create_directories(s->dataDir_, ec);
    const engine::LogSink file = engine::FileSink(DataFolder::LogPath(s->dataDir_));
    // Sinks are added before the steps below so that their messages reach standard error and the
    // file.
    for (engine::Log* log : {&gameLog, &s->log_}) {
        log->AddSink(engine::StderrSink());
        log->AddSink(file);
    }
    // Must come before the store is opened, or the old store would be the one in use.
    if (options.reset)
        if (const std::string moved = DataFolder::Reset(s->dataDir_); !moved.empty()) s->log_.Info("Starting over: " + moved);
    const std::optional<DesktopHost::AdMode> mode = DesktopHost::ParseAdMode(options.ads);
    if (!mode) {
        s->log_.Error("Unknown ad mode " + options.ads + " (ready, loading, false or error)");
        return nullptr;
    }
    if (auto sqlite = platform::SqliteStore::Open(DataFolder::StorePath(s->dataDir_), gameLog)) {
        s->store_ = std::move(sqlite);
    } else {
        gameLog.Error("Playing without saving: the store cannot be opened");
        s->store_ = std::make_unique<engine::MemoryStore>();
    }
    s->registry_ = std::make_unique<platform::HostClassRegistry>(s->log_);
    s->host_ = std::make_unique<DesktopHost>(s->dataDir_, *mode, s->log_, s->overlay_);
    s->host_->Register(*s->registry_);
    s->audio_ = std::make_unique<platform::desktop::SdlAudioDevice>(s->log_);
    if (!options.jvmClassPath.empty() && !s->StartJavaHost(options.jvmClassPath)) return nullptr;
    return s;
}

DesktopServices::~DesktopServices() { Detach(); }

// A build without Java refuses here, which makes Open return null instead of playing on with the
// desktop host.
bool DesktopServices::StartJavaHost(const std::string& classPath) {
#ifdef RINGPOUR_HAS_JVM
    std::string error;
    jvm_ = platform::jni::JvmHost::Start(classPath, log_, error);
    if (!jvm_) log_.Error("--jvm: " + error);
    return jvm_ != nullptr;
#else
    (void)classPath;
    log_.Error("--jvm: this build has no Java support (no JDK was found when it was built)");
    return false;
#endif
}

app::Services DesktopServices::ForCore() {
    app::Services services;
    services.files = &files_;
    services.store = store_.get();
    services.bridge = registry_.get();
#ifdef RINGPOUR_HAS_JVM
    // The game's calls then go to Java, while the back key below still goes to host_, which exists
    // in both cases.
    if (jvm_) services.bridge = &jvm_->bridge();
#endif
    services.audio = audio_.get();
    services.seed = seed_;
    services.back = [this] { host_->BackKey(); };
    return services;
}

void DesktopServices::FirstFrameShown() {
    log_.Info("First frame shown");
    audio_->Open();
    // A failure here costs only the controllers: it is logged as information and play goes on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log_.Info(std::string("No game controllers: ") + SDL_GetError());
}

// Runs twice on a normal exit: the shell calls it before destroying the core, then the destructor
// calls it again.
void DesktopServices::Detach() {
    host_->SetCallbackQueue(nullptr);
#ifdef RINGPOUR_HAS_JVM
    if (jvm_) jvm_->RouteAnswers(nullptr);
#endif
}

void DesktopServices::Attach(app::AppCore& core) {
    host_->SetCallbackQueue(&core.hostInbox());
#ifdef RINGPOUR_HAS_JVM
    if (jvm_) jvm_->RouteAnswers(&core.hostInbox());
#endif
    // The host can ask for rumble and whether a named object is active; the second function holds
    // core by reference.
    host_->SetServices({[this](int ms) { return gamepads_.Rumble(ms); },
                        [&core](const std::string& name) {
                            return core.HasActiveObject(name);
                        }});
}

}  // namespace app::desktop
