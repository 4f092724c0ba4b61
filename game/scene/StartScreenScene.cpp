#include "engine/scene/GameObject.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "engine/ui/Button.h"
#include "game/screens/GamePanel.h"
#include "game/screens/StartPanel.h"

namespace game {

void BuildStartScreen(SceneParts& parts) {
    engine::GameObject& start = ui::Group(*parts.canvas, "startPanel", {0, 0}, {1080, 1920});
    ui::MakeImage(start, "Shade", {0, 0}, {1080, 1920}, "", ui::colors::kShade);
    ui::MakeLabel(start, "Title", {0, 420}, {900, 200}, "Ringpour", 150);
    auto& panel = start.AddComponent<StartPanel>();
    panel.startBtn = ui::MakeButton(start, "startBtn", {0, -150}, {520, 170}, ui::colors::kPrimary, "Icon/play", "Play", 72);
    panel.settingBtn = ui::MakeButton(start, "settingBtn", {0, -360}, {150, 150}, ui::colors::kBlue, "Icon/settings");
    parts.hud->startPanel = start;
    parts.startPanel = &panel;
}

}  // namespace game
