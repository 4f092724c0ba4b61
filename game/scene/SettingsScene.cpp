#include "engine/scene/GameObject.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/StartPanel.h"

namespace game {

void BuildSettings(SceneParts& parts) {
    engine::GameObject& settings = ui::Group(*parts.canvas, "settingPanel", {0, 0}, {1080, 1920});
    settings.localScale = glm::vec3(0);
    settings.AddComponent<SettingPanel>();
    if (parts.startPanel) parts.startPanel->settingPanel = settings;
}

}  // namespace game
