#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/host/AnalyticsLog.h"
#include "platform/desktop/host/HostOverlay.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Log;
class HostCallbackQueue;
}  // namespace engine

namespace platform {
class HostClassRegistry;
}

namespace platform::desktop {

// The desktop stand-in for the Android host. It registers the host class (one static method per
// message) on a HostClassRegistry and keeps the host's promises: rewarded videos and interstitials
// are shown as overlays and answered through the callback queue; analytics events go to
// <data>/analytics.jsonl; the stored switches live in the host's own store, <data>/host.db (apart
// from the game's, as on a phone), and survive restarts; switches an earlier version kept in
// <data>/switches.json are moved into it at the first start, the file kept as switches.json.migrated;
// vibration rumbles a game controller when one is connected; the rating prompt is an overlay.
// The ad mode makes every failure path playable: "loading", "false" and "error" answer every video
// at once with that status instead of showing it.
class DesktopHost {
public:
    enum class AdMode { Ready, Loading, False, Error };
    static std::optional<AdMode> ParseAdMode(const std::string& text);

    struct Services {
        // Rumbles a controller for `milliseconds`; false when none is connected.
        std::function<bool(int milliseconds)> rumble;
        // Whether an active scene object of that name exists (callbacks to absent objects are not sent).
        std::function<bool(const std::string& object)> objectExists;
    };

    DesktopHost(const std::string& dataDir, AdMode mode, engine::Log& log, HostOverlay& overlay);

    // The host class, the diagnostics class and the activity stand-in.
    void Register(platform::HostClassRegistry& registry);
    void SetCallbackQueue(engine::HostCallbackQueue* queue) { callbacks_ = queue; }
    void SetServices(Services services) { services_ = std::move(services); }

    // The Android back key: the host hands it to the diagnostic object, which is named "test".
    void BackKey();

    // Activity class and diagnostic class names the desktop host answers.
    static constexpr const char* kActivityClass = "com.kavrex.fun.pelomarin.DesktopActivity";
    static constexpr const char* kDiagnosticClass = "com.tarvel.zentra.Zentra2Android";
    static constexpr const char* kBackKeyObject = "test";
    static constexpr const char* kAndroidInterfaceObject = "AndroidInterface";
    // The game asks for the rating prompt as the victory screen opens; the prompt waits until that
    // screen has settled (its Continue has grown in, 3.8 s after the opening), so that the player
    // sees the result first.
    static constexpr double kRatingDelaySeconds = 4.0;

    // The message handlers, by message name (one text argument, or none).
    std::optional<std::string> Handle(const std::string& message, const std::vector<std::string>& args);

private:
    void Record(const std::string& message, const std::string& argument);
    void ShowVideo(const std::string& object);
    void ShowInterstitial();
    void ShowRating();
    void Vibrate(const std::string& length);
    std::string GetSwitch(const std::string& argument) const;
    void SetSwitch(const std::string& argument);
    void Post(const std::string& object, const std::string& method, const std::string& text);
    void MigrateSwitchFile(const std::string& dataDir);

    engine::Log& log_;
    HostOverlay& overlay_;
    AdMode mode_;
    AnalyticsLog analytics_;
    std::unique_ptr<engine::KeyValueStore> switches_;
    engine::HostCallbackQueue* callbacks_ = nullptr;
    Services services_;
    std::string interstitialObject_;  // the object that last asked for an interstitial
};

}  // namespace platform::desktop
