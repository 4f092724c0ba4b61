/*
 * Lists the shop catalogue as JSON for the state dump, one object per live item, read straight
 * from the shop controller's fields.
 */
#include "app/runner/StateDump.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemController.h"

namespace runner {

// The catalogue in its order, as the controller collected it.
nlohmann::ordered_json DumpShop(engine::Scene* scene) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const game::ShopItemController* catalogue = game::ShopItemController::instance.Get();
    // The result is then an empty array and not null, so a reader can loop over it either way.
    if (!scene || !catalogue) return list;
    for (const engine::Ref<game::ShopItem>& ref : catalogue->shopItems) {
        const game::ShopItem* item = ref.Get();
        // A dead reference leaves no gap in the list.
        if (!item) continue;
        nlohmann::ordered_json entry;
        entry["name"] = item->gameObject().name();
        entry["type"] = item->itemType;
        entry["index"] = item->itemIndex;
        entry["state"] = item->state;
        entry["videoState"] = item->videoState;
        entry["selected"] = item->isSelected;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace runner
