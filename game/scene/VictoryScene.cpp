#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "game/screens/VictoryPanel.h"

namespace game {

void BuildVictoryScreen(SceneParts& parts) {
    engine::GameObject& panel = ui::Group(*parts.canvas, "victoryPanel", {0, 0}, {1080, 1920});
    auto& victory = panel.AddComponent<VictoryPanel>();
    ui::MakeImage(panel, "Shade", {0, 0}, {1080, 1920}, "", ui::colors::kShade);
    engine::Image& bar = ui::MakeImage(panel, "ScheduleImg", {0, 100}, {700, 60}, "", ui::colors::kGold, 30);
    bar.filled = true;
    bar.SetFillAmount(0);
    victory.ScheduleImg = bar;
    panel.SetActive(false);
    parts.manager->victoryPanel = panel;
}

}  // namespace game
