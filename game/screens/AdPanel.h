#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/bridge/RewardRequest.h"

namespace game {

class VictoryPanel;

// The victory screen's reward multiplier: a button that multiplies the level's gold by its boost
// for a rewarded video. While shown, its background pulses and a light streak sweeps across it.
class AdPanel : public engine::Component {
public:
    static constexpr float kStreakFromX = -360;
    static constexpr float kStreakToX = 340;

    int count = 0;  // unexpected video statuses since the last "loading"
    engine::Ref<VictoryPanel> victoryPanel;
    engine::ObjectRef lightImg;  // the light streak
    engine::ObjectRef bgImg;     // the pulsing background

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void VideoCallback(const std::string& status);

private:
    void OnClick();
    RewardRequest reward_;  // the multiplier video asked for and not yet paid
    void GrantMultipliedGold();
};

}  // namespace game
