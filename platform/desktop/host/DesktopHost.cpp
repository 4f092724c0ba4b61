/*
 * Answers the game's host messages on the desktop. Register wraps each message name in a lambda
 * that calls Handle, which picks the action and returns text for the switch query alone; other
 * answers travel through Post to the callback queue. The registered lambdas and the overlay's
 * outcome callbacks hold `this`, so the host has to outlive the entries that carry them. Until
 * SetCallbackQueue has supplied a queue, Post drops what it is given, so that call belongs before
 * the first message that expects an answer.
 */
#include "platform/desktop/host/DesktopHost.h"

#include <charconv>
#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/HostCallbackQueue.h"
#include "platform/bridge/HostClassRegistry.h"
#include "platform/desktop/app/DataFolder.h"
#include "platform/desktop/host/SwitchFile.h"
#include "platform/store/SqliteStore.h"
#include "game/bridge/HostMessages.h"

namespace platform::desktop {

namespace {

std::string Join(const std::string& dir, const char* file) { return (std::filesystem::path(dir) / file).string(); }

// "KEY,VALUE" split at the first comma; a text without one is all key.
std::pair<std::string, std::string> KeyValue(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return {text, ""};
    // The value may hold commas itself: "a,b,c" gives key "a" and value "b,c". "a," and "a" both
    // give an empty value.
    return {text.substr(0, comma), text.substr(comma + 1)};
}

}  // namespace

// Matches the exact lower-case words; "Ready" or an empty text gives nullopt, which leaves the
// choice of a fallback to the caller.
std::optional<DesktopHost::AdMode> DesktopHost::ParseAdMode(const std::string& text) {
    if (text == "ready") return AdMode::Ready;
    if (text == "loading") return AdMode::Loading;
    if (text == "false") return AdMode::False;
    if (text == "error") return AdMode::Error;
    return std::nullopt;
}

// Keeps references to the log and the overlay, so both must outlive the host.
DesktopHost::DesktopHost(const std::string& dataDir, AdMode mode, engine::Log& log, HostOverlay& overlay)
    : log_(log), overlay_(overlay), mode_(mode), analytics_(Join(dataDir, "analytics.jsonl")) {
    switches_ = platform::SqliteStore::Open(DataFolder::HostStorePath(dataDir), log_);
    // The in-memory store keeps switches_ from being null, which is why GetSwitch and SetSwitch
    // use it without a check.
    if (!switches_) {
        log_.Error("[host] switches are not saved: the host's store cannot be opened");
        switches_ = std::make_unique<engine::MemoryStore>();
    }
    MigrateSwitchFile(dataDir);
}

void DesktopHost::MigrateSwitchFile(const std::string& dataDir) {
    const std::string file = Join(dataDir, "switches.json");
    std::error_code ec;
    // With an error code passed in, a failed check does not throw; it returns false and counts as
    // no file.
    if (!std::filesystem::exists(file, ec)) return;
    // A switch already in the store is newer than the file's.
    for (const auto& [key, value] : SwitchFile::Read(file))
        if (!switches_->HasKey(key)) switches_->SetString(key, value);
    // Committed before the rename: after a stop between the two, the file is still in place, the
    // next start reads it again and the HasKey test passes over the keys already stored.
    switches_->Commit();
    std::filesystem::rename(file, file + ".migrated", ec);
    if (ec) log_.Error("[host] cannot move " + file + " aside: " + ec.message());
    else log_.Info("[host] switches moved from " + file + " into the host's store");
}

void DesktopHost::Register(platform::HostClassRegistry& registry) {
    using namespace game::host;
    platform::HostClassRegistry::ClassDef host;
    for (const char* message : {kOpenGame, kLevelStart, kLevelComplete, kInitInterstitial, kShowInterstitial, kInitVideo,
                                kShowVideo, kGAReport, kShowRating, kVibrate, kGetSP, kSetSP, kOnBackPressed}) {
        // Each lambda keeps its own copy of the name, as it runs after this loop has ended.
        const std::string name = message;
        host.staticMethods[name] = [this, name](const std::vector<std::string>& args) { return Handle(name, args); };
    }
    registry.RegisterClass(kHostClass, std::move(host));

    platform::HostClassRegistry::ClassDef diagnostic;
    diagnostic.instanceMethods["test2"] = [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        log_.Info("[host] diagnostic test2(" + (args.empty() ? std::string() : args[0]) + ")");
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // An ordered_json keeps the keys in the order written here, where a plain json object
        // would sort them. The time is in whole seconds.
        nlohmann::ordered_json answer = {{"ret", 0}, {"msg", "desktop host"}, {"result", "ok"},
                                         {"severTime", std::chrono::duration_cast<std::chrono::seconds>(now).count()}};
        return answer.dump();
    };
    registry.RegisterClass(kDiagnosticClass, std::move(diagnostic));

    platform::HostClassRegistry::ClassDef activity;
    activity.instanceMethods["test"] = [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        log_.Info("[host] activity test(" + (args.empty() ? std::string() : args[0]) + ")");
        return std::nullopt;
    };
    activity.instanceMethods["test2"] = [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        // The Android side answers asynchronously by calling test2 on the diagnostics object.
        log_.Info("[host] activity test2(" + (args.empty() ? std::string() : args[0]) + ")");
        // Echoes the first argument, or an empty text when there is none; the answer goes through
        // the queue, so the call itself returns nothing.
        Post(kAndroidInterfaceObject, "test2", args.empty() ? "" : args[0]);
        return std::nullopt;
    };
    registry.RegisterClass(kActivityClass, std::move(activity));
    registry.SetActivityClass(kActivityClass);
}

// Only the first argument is used, and a missing one becomes an empty text. An unknown message
// returns nullopt without a log line, just like a known one that has no direct answer.
std::optional<std::string> DesktopHost::Handle(const std::string& message, const std::vector<std::string>& args) {
    using namespace game::host;
    const std::string arg = args.empty() ? "" : args.front();
    if (message == kOpenGame || message == kLevelStart || message == kLevelComplete || message == kGAReport) {
        Record(message, arg);
    } else if (message == kInitInterstitial) {
        // The show message's own argument is not read, so the name kept here decides where the
        // outcome goes. A second init message replaces it.
        interstitialObject_ = arg;
        log_.Info("[host] interstitial prepared for " + arg);
    } else if (message == kShowInterstitial) {
        ShowInterstitial();
    } else if (message == kInitVideo) {
        log_.Info("[host] video prepared for " + arg);
    } else if (message == kShowVideo) {
        ShowVideo(arg);
    } else if (message == kShowRating) {
        ShowRating();
    } else if (message == kVibrate) {
        Vibrate(arg);
    } else if (message == kGetSP) {
        return GetSwitch(arg);
    } else if (message == kSetSP) {
        SetSwitch(arg);
    } else if (message == kOnBackPressed) {
        log_.Info("[host] back key handled");
    }
    return std::nullopt;
}

void DesktopHost::Record(const std::string& message, const std::string& argument) {
    log_.Info("[host] " + message + " " + argument);
    // A failed write is logged and the event dropped; the game is not told.
    if (!analytics_.Append(message, argument)) log_.Error("[host] cannot write " + analytics_.path());
}

void DesktopHost::Post(const std::string& object, const std::string& method, const std::string& text) {
    if (!callbacks_) return;
    // Without an objectExists service the check is skipped and the message is queued for whatever
    // object was named.
    if (services_.objectExists && !services_.objectExists(object)) {
        log_.Info("[host] no object " + object + " for " + method);
        return;
    }
    callbacks_->Post({object, method, text});
}

void DesktopHost::ShowVideo(const std::string& object) {
    using namespace game::host;
    switch (mode_) {
        case AdMode::Loading: Post(object, kVideoCallback, kVideoLoading); return;
        case AdMode::False: Post(object, kVideoCallback, kVideoFailed); return;
        case AdMode::Error: Post(object, kVideoCallback, "error"); return;
        case AdMode::Ready: break;
    }
    log_.Info("[host] showing a rewarded video for " + object);
    // The object name is captured by value because the outcome arrives after this call has
    // returned. Anything but "complete" counts as not watched, so the "closed" from the close
    // button or the back key becomes kVideoFailed.
    overlay_.Show(HostOverlay::Kind::Video, [this, object](const std::string& outcome) {
        const bool watched = outcome == "complete";
        log_.Info(std::string("[host] rewarded video ") + (watched ? "watched" : "closed early"));
        Post(object, kVideoCallback, watched ? kVideoSuccess : kVideoFailed);
    });
}

void DesktopHost::ShowInterstitial() {
    using namespace game::host;
    // Copied, so that an init message arriving while the screen is queued or showing does not
    // redirect its answer. Empty when no init message came first: the screen is still shown in
    // Ready mode, but nothing is posted.
    const std::string object = interstitialObject_;
    if (mode_ != AdMode::Ready) {
        const char* status = mode_ == AdMode::Loading ? "loading" : mode_ == AdMode::False ? "false" : "error";
        if (!object.empty()) Post(object, kInterstitialCallback, status);
        return;
    }
    log_.Info("[host] showing an interstitial");
    overlay_.Show(HostOverlay::Kind::Interstitial, [this, object](const std::string&) {
        log_.Info("[host] interstitial closed");
        if (!object.empty()) Post(object, kInterstitialCallback, "closed");
    });
}

void DesktopHost::ShowRating() {
    log_.Info("[host] rating prompt");
    // The outcome is only logged; no answer is posted to the game.
    overlay_.Show(HostOverlay::Kind::Rating, [this](const std::string& outcome) { log_.Info("[host] rating: " + outcome); },
                  kRatingDelaySeconds);
}

void DesktopHost::Vibrate(const std::string& length) {
    int ms = 30;
    // from_chars leaves ms alone when it cannot read a number, so "" and "abc" keep 30, while
    // "50ms" gives 50.
    std::from_chars(length.data(), length.data() + length.size(), ms);
    if (services_.rumble && services_.rumble(ms)) return;
    log_.Info("[host] vibrate " + std::to_string(ms) + " ms (no controller connected)");
}

// Compares rather than returns the stored value. After SetSwitch("sound,1"), the query "sound,1"
// gives "true", "sound,0" gives "false", and a key that was never set gives an empty text.
std::string DesktopHost::GetSwitch(const std::string& argument) const {
    const auto [key, value] = KeyValue(argument);
    if (!switches_->HasKey(key)) return "";
    return switches_->GetString(key) == value ? "true" : "false";
}

void DesktopHost::SetSwitch(const std::string& argument) {
    const auto [key, value] = KeyValue(argument);
    switches_->SetString(key, value);
}

void DesktopHost::BackKey() {
    log_.Info("[host] back key");
    // The name serves both directions: here it is the method called on the object, in Handle it is
    // the message the game sends, which is only logged.
    Post(kBackKeyObject, game::host::kOnBackPressed, "back");
}

}  // namespace platform::desktop
