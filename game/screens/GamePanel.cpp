#include "game/screens/GamePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/StoreKeys.h"

namespace game {

engine::Ref<GamePanel> GamePanel::instance;

void GamePanel::Awake() { instance = this; }

void GamePanel::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void GamePanel::ShowLevel(int level) {
    if (auto* label = levelText.Get()) label->text = "Level  " + std::to_string(level);
    if (auto* button = gotoBtn.Get()) button->gameObject().SetActive(false);
}

void GamePanel::ShowGold() {
    if (auto* label = gold.Get()) label->text = std::to_string(scene().store().GetInt(keys::kGold));
}

}  // namespace game
