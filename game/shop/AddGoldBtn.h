#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/bridge/RewardRequest.h"

namespace game {

class ShopPanel;

// The shop's add-gold button: 100 gold for a rewarded video.
class AddGoldBtn : public engine::Component {
public:
    static constexpr int kReward = 100;

    // --- fields, in declared order ---
    engine::Ref<ShopPanel> shopPanel;
    engine::ObjectRef maskImg;  // hidden after every host answer
    int count = 0;              // failed video answers since the last success

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void VideoCallback(const std::string& status);

private:
    void OnClick();
    void GrantGold();
    RewardRequest reward_;  // the gold video asked for and not yet paid
};

}  // namespace game
