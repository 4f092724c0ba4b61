#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"

namespace game {

namespace {
constexpr glm::vec4 kToast{0.1f, 0.08f, 0.2f, 0.88f};
}

// The popup window: a dark rounded toast over everything. It lets taps through, since it only
// informs and hides itself.
void BuildPopup(SceneParts& parts) {
    engine::Image& popup = ui::MakeImage(*parts.canvas, "Popupwindow", {0, 200}, {840, 210}, "", kToast, 48);
    popup.raycastTarget = false;
    ui::MakeLabel(popup.gameObject(), "PopupText", {0, 0}, {800, 170}, "", 60);
    popup.gameObject().SetActive(false);
    parts.manager->Popupwindow = popup.gameObject();
}

}  // namespace game
