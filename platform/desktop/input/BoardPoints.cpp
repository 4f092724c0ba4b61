/*
 * Turns a pillar index or a scene object into a screen point. Pillar finds the object through the
 * game manager's list and passes it to Object, which goes through the canvas or the camera
 * depending on the object's components.
 */
#include "platform/desktop/input/BoardPoints.h"

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace platform::desktop {

std::optional<glm::vec2> BoardPoints::Pillar(engine::Scene& scene, int index) {
    const game::GameManager* gm = game::GameManager::instance.Get();
    // Negative indices must be refused before the cast to size_t below, which would make them
    // huge.
    if (!gm || index < 0 || index >= static_cast<int>(gm->pillarsList.size())) return std::nullopt;
    const game::GamePillars* pillar = gm->pillarsList[static_cast<size_t>(index)].Get();
    if (!pillar) return std::nullopt;
    return Object(scene, pillar->gameObject());
}

std::optional<glm::vec2> BoardPoints::Object(engine::Scene& scene, engine::GameObject& object) {
    engine::EventSystem& events = scene.events();
    // UI elements are handled first because they need no main camera.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) return events.CanvasToScreen(rect->CanvasCenter());
    engine::Camera* camera = events.mainCamera();
    if (!camera) return std::nullopt;
    // Used as it stands when there is no collider. A collider's centre is local, and w = 1 makes
    // the matrix apply translation too.
    glm::vec3 point = object.position();
    if (auto* box = object.GetComponent<engine::BoxCollider>())
        point = glm::vec3(object.localToWorld() * glm::vec4(box->center, 1));
    return camera->WorldToScreenPoint(point);
}

}  // namespace platform::desktop
