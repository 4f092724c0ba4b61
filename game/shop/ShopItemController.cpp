#include "game/shop/ShopItemController.h"

#include "game/core/GameManager.h"

namespace game {

engine::Ref<ShopItemController> ShopItemController::instance;

void ShopItemController::Awake() { instance = this; }

void ShopItemController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void ShopItemController::GetJsonValue() {
    if (GameManager* gm = GameManager::instance.Get()) gm->selectedIndex = 0;
}

}  // namespace game

namespace game {
void ShopItemController::ShowIcon() {}
}  // namespace game
