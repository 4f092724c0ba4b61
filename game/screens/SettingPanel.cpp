#include "game/screens/SettingPanel.h"

namespace game {

engine::Ref<SettingPanel> SettingPanel::instance;

void SettingPanel::Awake() { instance = this; }

void SettingPanel::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace game
