#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The settings panel: the sound and vibration switches.
class SettingPanel : public engine::Component {
public:
    static engine::Ref<SettingPanel> instance;

    bool isShake = true;  // the player allows vibration

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
