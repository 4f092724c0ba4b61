#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "game/screens/GamePanel.h"
#include "engine/scene/Scene.h"
#include "game/shop/ShopItemController.h"

namespace game {

void BuildShop(SceneParts& parts) {
    // The catalogue lives on an object of its own that is always active: it restores the skin states
    // on its first frame, before the game manager's, whether or not the shop is open.
    engine::GameObject& catalogueObject = parts.scene->CreateObject("ShopItemController", parts.canvas);
    auto& catalogue = catalogueObject.AddComponent<ShopItemController>();
    engine::GameObject& shop = ui::Group(*parts.canvas, "shopPanel", {1080, 0}, {1080, 1920});
    shop.SetActive(false);
    parts.manager->shopItemController = catalogue;
    parts.hud->shopPanel = shop;
}

}  // namespace game
