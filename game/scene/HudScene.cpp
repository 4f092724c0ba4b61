#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "game/screens/GamePanel.h"

namespace game {

void BuildHud(SceneParts& parts) {
    engine::GameObject& hud = ui::Group(*parts.canvas, "GamePanel", {0, 0}, {1080, 1920});
    auto& panel = hud.AddComponent<GamePanel>();
    panel.levelText = ui::MakeLabel(hud, "levelText", {0, 820}, {520, 110}, "Level  1", 76);
    ui::MakeImage(hud, "goldIcon", {300, 700}, {70, 70}, "Icon/coin");
    panel.gold = ui::MakeLabel(hud, "gold", {400, 700}, {170, 80}, "0", 56);
    ui::MakeButton(hud, "RetryBtn", {-430, 820}, {130, 130}, ui::colors::kBlue, "Icon/retry");
    ui::MakeButton(hud, "StopBtn", {430, 820}, {130, 130}, ui::colors::kBlue, "Icon/pause");
    ui::MakeButton(hud, "ShopBtn", {-430, -820}, {150, 150}, ui::colors::kAccent, "Icon/shop");
    panel.gotoBtn = ui::MakeButton(hud, "gotoBtn", {0, -800}, {380, 130}, ui::colors::kPrimary, "Icon/video", "Skip", 56);
    parts.hud = &panel;
    parts.manager->gamePanel = panel;
}

}  // namespace game
