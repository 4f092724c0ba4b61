#pragma once
#include <vector>

#include "game/core/LayoutData.h"
#include "game/core/LevelData.h"

namespace engine {
class GameObject;
class Scene;
class Resources;
}  // namespace engine

namespace game {

class GameManager;
class GamePanel;
class StartPanel;

// What the scene builders hand each other while the scene is assembled: the scene, the canvas the
// screens go on, and the game manager whose wired fields the screens fill in.
struct SceneParts {
    engine::Scene* scene = nullptr;
    engine::Resources* resources = nullptr;
    engine::GameObject* canvas = nullptr;
    GameManager* manager = nullptr;
    GamePanel* hud = nullptr;
    StartPanel* startPanel = nullptr;
    // Roots built inactive, activated together once everything is wired (so every Awake and
    // OnEnable sees a complete scene).
    std::vector<engine::GameObject*> roots;
};

// Each builder adds its part of the scene.
void BuildWorld(SceneParts& parts);         // camera, background, game manager, board holders
void BuildBadges(SceneParts& parts);        // the pillars' count badges, under everything else
void BuildHud(SceneParts& parts);           // HUD labels and buttons
void BuildGuides(SceneParts& parts);        // the three tutorial guides
void BuildStartScreen(SceneParts& parts);   // start screen
void BuildVictoryScreen(SceneParts& parts); // victory screen and its multiplier panel
void BuildShop(SceneParts& parts);          // skin catalogue and shop screen
void BuildSettings(SceneParts& parts);      // settings panel
void BuildPopup(SceneParts& parts);         // the popup window, over everything

// The whole game scene, in the order above, its game manager given the level and layout records
// already checked; activates it at the end. Returns its game manager.
GameManager& BuildGameScene(engine::Scene& scene, engine::Resources& resources, LevelData levels, Root layout);

}  // namespace game
