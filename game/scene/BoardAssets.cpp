#include "game/scene/BoardAssets.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EffectsModel.h"
#include "game/core/GamePillars.h"
#include "game/scene/BoardFrame.h"
#include "game/scene/SkinLooks.h"
#include "game/scene/SoundSynth.h"
#include "game/scene/TargetMarkers.h"

namespace game {

namespace {
// Pillar geometry, in pillar-local units.
constexpr float kBaseHeight = BoardFrame::kBaseHeight;
constexpr float kBaseRadius = BoardFrame::kBaseRadius;
constexpr float kHolderY = BoardFrame::kHolderY;  // bottom ring's centre
constexpr float kRodRadius = 0.085f;
constexpr float kMarkerRadius = 0.045f;
constexpr float kMarkerStep = 0.12f;      // between markers of one row
constexpr float kMarkerRowStep = BoardFrame::kMarkerRowStep;  // between rows, towards the viewer
constexpr int kMarkersPerRow = BoardFrame::kMarkersPerRow;
constexpr float kPlateFront = BoardFrame::kPlateFront;  // z of the first row, just in front of the base
constexpr float kPlateHeight = 0.05f;

engine::MaterialPtr Lit(const std::string& name, glm::vec4 color, float gloss, float shininess = 48) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    m->gloss = gloss;
    m->shininess = shininess;
    return m;
}

engine::MeshPtr Shape(const std::string& name, const engine::MeshShape& shape) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->shape = shape;
    return mesh;
}

engine::MeshShape Cylinder(float radius, float height, int sides = 32) {
    engine::MeshShape s;
    s.kind = engine::ShapeKind::Cylinder;
    s.radius = radius;
    s.size = glm::vec3(radius * 2, height, radius * 2);
    s.sides = sides;
    return s;
}

void RegisterMaterials(engine::Resources& res) {
    res.AddMaterial(Lit("Tolerant", {0.93f, 0.93f, 0.96f, 1}, 0.7f), "Materials/Tolerant");
    res.AddMaterial(Lit("PillarRod", {0.98f, 0.96f, 0.92f, 1}, 0.5f), "Materials/PillarRod");
    res.AddMaterial(Lit("PillarBase", {0.55f, 0.42f, 0.75f, 1}, 0.35f), "Materials/PillarBase");
    res.AddMaterial(Lit("Marker", kEmptyMarkerColor, 0.3f), "Materials/Marker");
    res.AddMaterial(Lit("OkIcon", {0.3f, 0.85f, 0.4f, 1}, 0.8f), "Materials/OkIcon");
    auto bg0 = Lit("Background_0", {0.56f, 0.80f, 1.0f, 1}, 0);
    bg0->color2 = {0.86f, 0.78f, 1.0f, 1};
    bg0->shader = "gradient";
    auto bg1 = Lit("Background_1", {1.0f, 0.80f, 0.66f, 1}, 0);
    bg1->color2 = {1.0f, 0.68f, 0.82f, 1};
    bg1->shader = "gradient";
    res.AddMaterial(bg0, kBackgroundMaterial0);
    res.AddMaterial(bg1, kBackgroundMaterial1);
    for (const SkinLook& look : SkinLooks())
        res.AddMaterial(Lit("ShopItem_" + look.suffix, look.color, look.gloss, 64), "Model/Materials/ShopItem_" + look.suffix);
}

void RegisterRings(engine::Resources& res) {
    const engine::MaterialPtr tolerant = res.LoadMaterial("Materials/Tolerant");
    for (const SkinLook& look : SkinLooks()) {
        const std::string name = "ShopItem_" + look.suffix;
        engine::MeshPtr mesh = Shape(name, look.shape);
        res.AddMesh(mesh, "Model/Meshes/" + name);
        // Ring copies are named "Ring_<suffix>", apart from the shop entries "ShopItem_<n>".
        const std::string ringName = "Ring_" + look.suffix;
        res.AddTemplate("Model/" + name, [ringName, mesh, tolerant](engine::Scene& scene, engine::GameObject& parent) -> engine::GameObject& {
            engine::GameObject& ring = scene.CreateObject(ringName, &parent);
            auto& renderer = ring.AddComponent<engine::MeshRenderer>(mesh, tolerant);
            renderer.material();  // each ring wears its own copy of the neutral material until coloured
            return ring;
        });
    }
}

// A tick facing the camera, made of two bars: a short one down to the corner, a long one up and to
// the right (about 0.45 wide).
void AddCheckMark(engine::Scene& scene, engine::GameObject& icon, const engine::MeshPtr& bar,
                  const engine::MaterialPtr& material) {
    constexpr glm::vec2 kStart{-0.17f, 0.03f}, kCorner{-0.06f, -0.09f}, kEnd{0.19f, 0.18f};
    constexpr float kThickness = 0.075f;
    const glm::vec2 strokes[2][2] = {{kStart, kCorner}, {kCorner, kEnd}};
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 from = strokes[i][0], to = strokes[i][1];
        const glm::vec2 along = to - from;
        engine::GameObject& stroke = scene.CreateObject("Stroke_" + std::to_string(i), &icon);
        stroke.localPosition = glm::vec3((from + to) / 2.0f, 0);
        stroke.localRotation = glm::angleAxis(std::atan2(along.y, along.x), glm::vec3(0, 0, 1));
        // Each bar reaches half a thickness past its ends, so the corner closes.
        stroke.localScale = glm::vec3(glm::length(along) + kThickness, kThickness, kThickness);
        stroke.AddComponent<engine::MeshRenderer>(bar, material).castShadow = false;  // it floats: no blob on the rod
    }
}

// One pillar of height h: base, rod, h markers "Common_k" (painted when wanted), ring holder, check
// icon and a collider covering the whole pillar and the space its lifted rings take.
engine::GameObject& BuildPillar(engine::Scene& scene, engine::GameObject& parent, engine::Resources& res, int h,
                                const engine::MeshPtr& base, const engine::MeshPtr& rod, const engine::MeshPtr& marker,
                                const engine::MeshPtr& stud, const engine::MeshPtr& check,
                                const engine::MeshPtr& plateMesh) {
    engine::GameObject& pillar = scene.CreateObject("Pillar_" + std::to_string(h), &parent);
    const float rodHeight = kHolderY + h * GamePillars::kRingStep + 0.1f;
    // The collider also covers the marker plate in front.
    pillar.AddComponent<engine::BoxCollider>(glm::vec3(0, (rodHeight + 1.0f) / 2, -0.2f), glm::vec3(1.0f, rodHeight + 1.0f, 1.4f));

    engine::GameObject& baseObject = scene.CreateObject("Base", &pillar);
    baseObject.AddComponent<engine::MeshRenderer>(base, res.LoadMaterial("Materials/PillarBase"));
    engine::GameObject& rodObject = scene.CreateObject("Rod", &pillar);
    rodObject.localScale = glm::vec3(1, rodHeight, 1);
    rodObject.AddComponent<engine::MeshRenderer>(rod, res.LoadMaterial("Materials/PillarRod"));

    // Markers stand on a plate in front of the base, where the rings never hide them: rows of up to
    // five, one marker per ring wanted, painted in the skin colour. Plate and markers start hidden;
    // TargetMarkers shows those the target wants.
    const int rows = (h + kMarkersPerRow - 1) / kMarkersPerRow;
    engine::GameObject& plate = scene.CreateObject("MarkerPlate", &pillar);
    plate.localPosition = glm::vec3(0, kPlateHeight / 2, kPlateFront - kMarkerRowStep * (rows - 1) / 2.0f);
    plate.localScale = glm::vec3(1, 1, static_cast<float>(rows));
    plate.AddComponent<engine::MeshRenderer>(plateMesh, res.LoadMaterial("Materials/PillarBase"));
    plate.SetActive(false);
    const engine::MaterialPtr markerMat = res.LoadMaterial("Materials/Marker");
    for (int k = 1; k <= h; ++k) {
        engine::GameObject& m = scene.CreateObject("Common_" + std::to_string(k), &pillar);
        const int row = (k - 1) / kMarkersPerRow;
        const int inRow = std::min(kMarkersPerRow, h - row * kMarkersPerRow);
        const int column = (k - 1) % kMarkersPerRow;
        m.localPosition = glm::vec3((column - (inRow - 1) / 2.0f) * kMarkerStep, kPlateHeight,
                                    kPlateFront - kMarkerRowStep * static_cast<float>(row));
        m.AddComponent<engine::MeshRenderer>(marker, markerMat);
        if (h % 2 == 0) {
            // Even heights crown each marker with one stud. One only: a skin change repaints a
            // marker and its first child mesh, and a second would keep the old colour.
            engine::GameObject& st = scene.CreateObject("Stud_0", &m);
            st.localPosition = glm::vec3(0, 0.07f, 0);
            st.AddComponent<engine::MeshRenderer>(stud, markerMat);
        }
        m.SetActive(false);
    }

    // The count badge hangs just below the front edge of the marker plate, clear of the rings.
    engine::GameObject& badgeAnchor = scene.CreateObject("BadgeAnchor", &pillar);
    badgeAnchor.localPosition = BoardFrame::BadgeAnchor(h);

    engine::GameObject& holder = scene.CreateObject("RingHolder", &pillar);
    holder.localPosition = glm::vec3(0, kHolderY, 0);

    engine::GameObject& ok = scene.CreateObject("OkIcon", &pillar);
    ok.localPosition = glm::vec3(0, rodHeight + 0.3f, 0);
    AddCheckMark(scene, ok, check, res.LoadMaterial("Materials/OkIcon"));
    ok.SetActive(false);

    auto& component = pillar.AddComponent<GamePillars>();
    pillar.AddComponent<TargetMarkers>();
    component.height = h;
    component.pillarsCount = h;
    component.childParent = holder;
    component.okIcon = ok;
    return pillar;
}

void RegisterPillars(engine::Resources& res) {
    const engine::MeshPtr base = Shape("PillarBase", Cylinder(kBaseRadius, kBaseHeight, 40));
    const engine::MeshPtr rod = Shape("PillarRod", Cylinder(kRodRadius, 1.0f, 24));
    const engine::MeshPtr marker = Shape("Marker", Cylinder(kMarkerRadius, 0.07f, 16));
    engine::MeshShape plateShape;
    plateShape.kind = engine::ShapeKind::Box;
    plateShape.size = glm::vec3(kMarkerStep * kMarkersPerRow + 0.06f, kPlateHeight, kMarkerRowStep);
    const engine::MeshPtr plate = Shape("MarkerPlate", plateShape);
    engine::MeshShape studShape;
    studShape.kind = engine::ShapeKind::Sphere;
    studShape.radius = 0.035f;
    const engine::MeshPtr stud = Shape("MarkerStud", studShape);
    engine::MeshShape checkShape;  // a unit bar, scaled into the tick's strokes
    checkShape.kind = engine::ShapeKind::Box;
    checkShape.size = glm::vec3(1.0f);
    const engine::MeshPtr check = Shape("OkIcon", checkShape);
    for (const auto& m : {base, rod, marker, stud, check, plate}) res.AddMesh(m, "Model/Meshes/" + m->name);
    for (int h = 1; h <= kPillarTemplateCount; ++h)
        res.AddTemplate(PillarTemplatePath(h), [h, &res, base, rod, marker, stud, check, plate](engine::Scene& scene, engine::GameObject& parent) -> engine::GameObject& {
            return BuildPillar(scene, parent, res, h, base, rod, marker, stud, check, plate);
        });
}

void RegisterEffect(engine::Resources& res) {
    res.AddTemplate(kEffectTemplate, [](engine::Scene& scene, engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject& effect = scene.CreateObject("Celebration", &parent);
        effect.AddComponent<EffectsModel>();
        auto& burst = effect.AddComponent<engine::ParticleBurst>();
        // The bursts stand close to the camera: small, quick pieces read as confetti, not blobs.
        burst.size = 0.05f;
        burst.speed = 2.6f;
        burst.seed = static_cast<uint32_t>(scene.random().Range(1, 1 << 30));
        return effect;
    });
}
}  // namespace

std::string PillarTemplatePath(int height) { return "Pillars/Pillar_" + std::to_string(height); }

std::vector<int> PillarMarkerCounts() {
    std::vector<int> counts;
    for (int h = 1; h <= kPillarTemplateCount; ++h) counts.push_back(h);
    return counts;
}

namespace {
struct BoardSound {
    const char* path;
    engine::AudioClipPtr (*make)();
};
constexpr BoardSound kBoardSounds[] = {{kClipLand, MakeLandingTick},   {kClipSoft, MakeSoftTone},
                                       {kClipVictory, MakeVictoryJingle}, {kClipLift, MakeLiftSwish},
                                       {kClipRefused, MakeRefusedBump}, {kClipButton, MakeButtonClick}};
}  // namespace

void RegisterBoardAssets(engine::Resources& res) {
    RegisterMaterials(res);
    RegisterRings(res);
    RegisterPillars(res);
    RegisterEffect(res);
    // The clips go in empty; MakeBoardSounds fills them in place, where the scene's holders of them
    // see the sound.
    for (const BoardSound& sound : kBoardSounds) res.AddClip(std::make_shared<engine::AudioClip>(), sound.path);
}

void MakeBoardSounds(engine::Resources& res) {
    for (const BoardSound& sound : kBoardSounds) {
        const engine::AudioClipPtr clip = res.LoadClip(sound.path);
        if (clip && clip->samples.empty()) *clip = *sound.make();
    }
}

}  // namespace game
