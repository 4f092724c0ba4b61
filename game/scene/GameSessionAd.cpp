// The session's arrangement for a playable ad.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameSession.h"
#include "game/screens/StartPanel.h"

namespace game {

namespace {
// Large enough to cover any screen from 2.25 times as high as wide to 2.25 times as wide as high
// (the UI canvas is 1080 x 1920 at its narrowest).
constexpr float kShadeSide = 4320;

// The first object of this name under a parent of that name, shown or not.
engine::GameObject* Find(engine::Scene& scene, const std::string& parent, const std::string& name) {
    engine::GameObject* found = nullptr;
    scene.ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name && o.parent() && o.parent()->name() == parent) found = &o;
    });
    return found;
}

void Hide(engine::Scene& scene, const std::string& parent, const std::string& name) {
    if (engine::GameObject* object = Find(scene, parent, name)) object->SetActive(false);
}
}  // namespace

void GameSession::ArrangeForAd() {
    engine::Scene& scene = this->scene();
    if (engine::GameObject* start = scene.FindActive("startPanel")) {
        if (auto* panel = start->GetComponent<StartPanel>()) panel->PutAway();
        start->SetActive(false);
    }
    Hide(scene, "GamePanel", "StopBtn");
    Hide(scene, "GamePanel", "ShopBtn");
    Hide(scene, "Canvas", "shopPanel");
    if (engine::GameObject* shade = Find(scene, "victoryPanel", "Shade"))
        if (auto* rect = shade->GetComponent<engine::RectTransform>()) rect->size = glm::vec2(kShadeSide);
}

}  // namespace game
