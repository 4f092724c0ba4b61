#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"

namespace game {

void BuildPopup(SceneParts& parts) {
    engine::GameObject& popup =
        ui::MakeImage(*parts.canvas, "Popupwindow", {0, 200}, {820, 200}, "", ui::colors::kShade, 40).gameObject();
    ui::MakeLabel(popup, "PopupText", {0, 0}, {780, 160}, "", 56);
    popup.SetActive(false);
    parts.manager->Popupwindow = popup;
}

}  // namespace game
