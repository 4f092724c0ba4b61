// The session's adjustments for a playable ad.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/scene/GameSession.h"
#include "game/screens/StartPanel.h"

namespace game {

namespace {
// The HUD's top-right button sits this far below its usual place in an ad: clear of a 50 x 50
// CSS-pixel close control on the smallest phone screens (360 x 640), and of the gold pill.
constexpr float kCornerClearance = 260;
}  // namespace

void GameSession::StartOnBoard() {
    if (engine::GameObject* start = scene().FindActive("startPanel"))
        if (auto* panel = start->GetComponent<StartPanel>()) panel->PutAway();
}

void GameSession::ClearCloseCorner() {
    if (engine::GameObject* pause = scene().FindActive("GamePanel/StopBtn")) pause->localPosition.y -= kCornerClearance;
}

}  // namespace game
