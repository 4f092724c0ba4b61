/*
 * Slides the start screen off to the right when play begins, or puts it there at once through
 * PutAway; both then have GameManager bring up the level's guide.
 */
#include "game/screens/StartPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"

namespace game {

void StartPanel::Start() {
    const engine::Ref<StartPanel> self(this);
    if (auto* b = startBtn.Get()) b->AddListener([self] { if (auto* p = self.Get()) p->OnStart(); });
    if (auto* b = settingBtn.Get()) b->AddListener([self] { if (auto* p = self.Get()) p->OnSettings(); });
}

void StartPanel::OnStart() {
    scene().tweens().LocalMoveAxis(gameObject(), 0, kHiddenX, 0.3f);
    if (GameManager* gm = GameManager::instance.Get()) gm->LevelGuideActive();
}

void StartPanel::PutAway() {
    // A slide still running, such as the pause button's move to x = 0, would pull the screen back
    // after the jump, so it is killed first.
    scene().tweens().KillTarget(gameObject());
    gameObject().localPosition.x = kHiddenX;
    if (GameManager* gm = GameManager::instance.Get()) gm->LevelGuideActive();
}

void StartPanel::OnSettings() {
    if (engine::GameObject* panel = settingPanel.Get()) scene().tweens().Scale(*panel, glm::vec3(1), 0.2f);
}

}  // namespace game
