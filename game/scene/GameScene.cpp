/*
 * Assembles the game scene around one canvas; the builders pass pointers to each other through
 * SceneParts, so their order matters, and the canvas stays inactive until the last loop.
 */
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"

namespace game {

GameManager& BuildGameScene(engine::Scene& scene, engine::Resources& resources, LevelData levels, Root layout) {
    SceneParts parts;
    parts.scene = &scene;
    parts.resources = &resources;
    BuildWorld(parts);
    // parts.manager starts out null, so BuildWorld has to run before this.
    parts.manager->UseCheckedConfigs(std::move(levels), std::move(layout));

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(glm::vec2(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight));
    parts.canvas = &canvas;
    parts.roots.push_back(&canvas);

    BuildBadges(parts);
    BuildHud(parts);
    BuildGuides(parts);
    BuildStartScreen(parts);
    BuildVictoryScreen(parts);
    BuildShop(parts);
    // Links its panel to parts.startPanel and skips that link without an error while the pointer
    // is null, hence after the start screen.
    BuildSettings(parts);
    BuildPopup(parts);

    for (engine::GameObject* root : parts.roots) root->SetActive(true);
    return *parts.manager;
}

}  // namespace game
