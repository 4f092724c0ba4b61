#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The skin catalogue: the shop entries, their stored states and the prize pick.
class ShopItemController : public engine::Component {
public:
    static engine::Ref<ShopItemController> instance;

    void Awake() override;
    void OnDestroy() override;
    // Runs before the game manager's first frame.
    int ExecutionOrder() const override { return -100; }

    // Restores the stored skin states and sets the game manager's skin index.
    void GetJsonValue();
    // Refreshes the default skin's shop icon after its variant changed.
    void ShowIcon();
};

}  // namespace game
