/*
 * Creates the camera, background, board places, hand and game manager, then hands the manager its
 * objects, templates, sounds and materials. The root objects start inactive and are collected in
 * parts.roots, so components can be added and fields filled while they are still off. The scene
 * and resources in parts must be set beforehand; parts.manager is filled in as the last step.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/scene/BoardAssets.h"
#include "game/scene/BoardCameraPose.h"
#include "game/scene/BoardFraming.h"
#include "game/scene/SceneParts.h"

namespace game {

namespace {
// The object is switched off before it gets any component, and neither this function nor
// BuildWorld switches it on again. The list in parts.roots is how later code can find it.
engine::GameObject& InactiveRoot(SceneParts& parts, const std::string& name) {
    engine::GameObject& o = parts.scene->CreateObject(name);
    o.SetActive(false);
    parts.roots.push_back(&o);
    return o;
}
}  // namespace

void BuildWorld(SceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    engine::Resources& res = *parts.resources;

    engine::GameObject& camera = InactiveRoot(parts, "Main Camera");
    camera.localPosition = glm::vec3(camera::kPositionX, camera::kPositionY, camera::kPositionZ);
    camera.SetLocalEulerAngles(glm::vec3(camera::kPitchDegrees, 0, 0));
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.fieldOfView = camera::kFieldOfViewDegrees;
    // Named once, so screen points (taps, count badges every frame) need not search the scene for it.
    scene.events().SetMainCamera(&lens);
    camera.AddComponent<BoardFraming>();

    // The background: a large quad far behind the board, facing the camera.
    engine::GameObject& background = InactiveRoot(parts, "Background");
    background.localPosition = glm::vec3(0, 2, 14);
    background.SetLocalEulerAngles(glm::vec3(20, 0, 0));
    // The mesh carries only a shape description here: a quad 40 wide and 60 high, with no vertices
    // filled in.
    engine::MeshShape quad;
    quad.kind = engine::ShapeKind::Quad;
    quad.size = glm::vec3(40, 60, 1);
    auto quadMesh = std::make_shared<engine::Mesh>();
    quadMesh->name = "BackgroundQuad";
    quadMesh->shape = quad;
    res.AddMesh(quadMesh, "Model/Meshes/BackgroundQuad");
    auto& bgRenderer = background.AddComponent<engine::MeshRenderer>(quadMesh, res.LoadMaterial(kBackgroundMaterial0));
    bgRenderer.castShadow = false;

    engine::GameObject& board = InactiveRoot(parts, "mainPos");
    engine::GameObject& standby = InactiveRoot(parts, "outsidePos");
    // Standby is set 30 units along x, apart from the board's own place.
    standby.localPosition = glm::vec3(30, 0, 0);

    // The hand that ShowAction places in the board's space; nothing shows it in play.
    engine::GameObject& hand = scene.CreateObject("handImg");
    hand.localPosition = glm::vec3(0, 0, -2.784f);
    // The hand is switched off directly and not put in parts.roots, so code that walks that list
    // does not reach it.
    hand.SetActive(false);

    engine::GameObject& managerObject = InactiveRoot(parts, "GameManager");
    auto& manager = managerObject.AddComponent<GameManager>();
    managerObject.AddComponent<engine::AudioSource>();
    manager.mainPos = board;
    manager.outsidePos = standby;
    manager.handImg = hand;
    manager.effects = res.LoadTemplate(kEffectTemplate);
    // Template numbers start at 1 but the vector starts at 0, so template 3 ends up at index 2.
    for (int h = 1; h <= kPillarTemplateCount; ++h) manager.pillarsGames.push_back(res.LoadTemplate(PillarTemplatePath(h)));
    // In the order of GameManager's sound numbers.
    manager.audioClips = {res.LoadClip(kClipLand),  res.LoadClip(kClipSoft),    res.LoadClip(kClipVictory),
                          res.LoadClip(kClipLift),  res.LoadClip(kClipRefused), res.LoadClip(kClipButton)};
    manager.bgMesh = bgRenderer;
    // The first entry is the material the background renderer was created with, so index 0 matches
    // what is shown at the start.
    manager.bgMaterials = {res.LoadMaterial(kBackgroundMaterial0), res.LoadMaterial(kBackgroundMaterial1)};
    // BuildVictoryScreen writes through this pointer, so the world has to be built before that
    // screen.
    parts.manager = &manager;
}

}  // namespace game
