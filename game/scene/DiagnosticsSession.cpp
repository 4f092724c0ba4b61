#include "engine/host/HostChannel.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/diagnostics/DiagnosticsScene.h"
#include "game/scene/GameSession.h"

namespace game {

bool GameSession::StartDiagnostics() {
    if (running_) Stop();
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
    PemraUtility::SetChannel(channel_.get());
    BuildDiagnosticsScene(*scene_, resources_);
    running_ = true;
    scene_->Tick(0);
    return true;
}

}  // namespace game
