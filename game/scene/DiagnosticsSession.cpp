/*
 * Replaces any running scene with the diagnostics scene, reading no configurations on the way.
 */
#include "game/diagnostics/DiagnosticsScene.h"
#include "game/scene/GameSession.h"

namespace game {

bool GameSession::StartDiagnostics() {
    if (running_) Stop();
    OpenScene([this] { BuildDiagnosticsScene(*scene_, resources_); });
    return true;
}

}  // namespace game
