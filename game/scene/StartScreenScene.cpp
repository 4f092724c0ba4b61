#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "game/screens/GamePanel.h"
#include "game/screens/StartPanel.h"

namespace game {

// The start screen covers the board (and takes its taps) until its start button slides it away. Its
// backdrop is opaque: the board would otherwise show through the title.
void BuildStartScreen(SceneParts& parts) {
    engine::GameObject& start = ui::Group(*parts.canvas, "startPanel", {StartPanel::kShownX, 0}, {1080, 1920});
    ui::MakeImage(start, "Shade", {0, 0}, {1080, 1920}, "", ui::colors::kBackdrop);
    ui::MakeLabel(start, "Title", {0, 460}, {960, 220}, "Ringpour", 160, ui::colors::kGold);
    ui::MakeLabel(start, "Subtitle", {0, 300}, {900, 100}, "Pour the rings, fill the targets", 52);
    auto& panel = start.AddComponent<StartPanel>();
    panel.startBtn = ui::MakeButton(start, "startBtn", {0, -150}, {560, 180}, ui::colors::kPrimary, "", "Play", 80);
    panel.settingBtn = ui::MakeButton(start, "settingBtn", {0, -380}, {160, 160}, ui::colors::kBlue, "Icon/settings");
    parts.hud->startPanel = start;
    parts.startPanel = &panel;
}

}  // namespace game
