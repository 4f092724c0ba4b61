/*
 * Takes a run from configuration texts to a ticking scene and back. Start gets level and layout
 * records, stored earlier or read and checked now, and OpenScene wires the services, fills the
 * scene and ticks it once. FinishStart does the deferred work on the levels Start set aside. Stop
 * undoes OpenScene, while resources, random state and stored records stay for the next Start.
 */
#include "game/scene/GameSession.h"

#include "engine/host/HostChannel.h"
#include "engine/store/KeyValueStore.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/ConfigValidator.h"
#include "game/core/GameManager.h"
#include "game/scene/BoardAssets.h"
#include "game/scene/SceneParts.h"

namespace game {

GameSession::GameSession(Options options, engine::Log& log)
    : options_(std::move(options)), log_(log), random_(options_.seed), resources_(log) {
    resources_.SetFiles(options_.files);
    RegisterBoardAssets(resources_);
}

GameSession::~GameSession() { Stop(); }

void GameSession::UseCheckedConfigs(LevelData levels, Root layout) {
    checked_ = CheckedConfigs{std::move(levels), std::move(layout)};
}

bool GameSession::Start() {
    // The old run ends before the configurations are read, so a Start that then fails leaves no
    // run.
    if (running_) Stop();
    ConfigCheck check;
    if (checked_) {
        check.ok = true;
        check.levels = checked_->levels;
        check.layout = checked_->layout;
    } else if (!ReadConfigs(check)) {
        return false;
    }
    // Copied, because check.levels is moved into the scene below.
    unjudged_ = check.levels;

    OpenScene([this, &check] {
        BuildGameScene(*scene_, resources_, std::move(check.levels), std::move(check.layout));
    });
    return true;
}

bool GameSession::ReadConfigs(ConfigCheck& check) {
    const std::optional<std::string> levels = resources_.FindText("levelConfig1030");
    const std::optional<std::string> layout = resources_.FindText("PosConfig");
    if (!levels || !layout) {
        log_.Error(std::string("Cannot start: ") + (!levels ? "levelConfig1030" : "PosConfig") +
                   ": the text resource is missing or unreadable");
        return false;
    }
    check = ConfigValidator(PillarMarkerCounts()).CheckRules(*levels, *layout);
    if (!check.ok) {
        log_.Error("Cannot start: " + check.error);
        return false;
    }
    return true;
}

void GameSession::FinishStart() {
    if (!soundsMade_) {
        MakeBoardSounds(resources_);
        soundsMade_ = true;
    }
    JudgeLevels();
}

void GameSession::JudgeLevels() {
    if (!unjudged_) return;
    const LevelData levels = std::move(*unjudged_);
    // A moved-from optional still holds a value; the reset is what makes a second call return
    // early.
    unjudged_.reset();
    for (const std::string& warning : ConfigValidator::JudgePuzzles(levels)) log_.Error(warning);
}

void GameSession::OpenScene(const std::function<void()>& build) {
    engine::SceneServices services;
    services.log = &log_;
    services.random = &random_;
    services.resources = &resources_;
    services.store = options_.store;
    services.bridge = options_.bridge;
    services.hostCallbacks = &callbacks_;
    services.audio = options_.audio;
    scene_ = std::make_unique<engine::Scene>(services);
    channel_ = std::make_unique<engine::HostChannel>(*options_.bridge, host::kHostClass);
    // Set before build, which activates the game's objects, so they find the channel when they
    // wake.
    PemraUtility::SetChannel(channel_.get());
    build();
    running_ = true;
    scene_->Tick(0);
}

void GameSession::Stop() {
    if (!scene_) return;
    // The scene goes before the channel, so objects being destroyed still find it set.
    scene_->Clear();
    scene_.reset();
    PemraUtility::SetChannel(nullptr);
    // These flags are static and outlive the session, so the next run would inherit them.
    PemraUtility::isAd = false;
    PemraUtility::videosOffered = true;
    channel_.reset();
    running_ = false;
}

}  // namespace game
