// The 3D part of a frame's description: equal for a still scene, different after any change that
// shows, unchanged by changes to what is hidden (what the window's redraw-or-not test relies on);
// and what a backend is told to draw, in the order it draws it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/MeshDrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

// Each call makes a new mesh described by its shape alone, with no vertices. Two calls with the
// same arguments give separate objects, which the case "another mesh of the same shape" depends
// on.
engine::MeshPtr Shaped(engine::ShapeKind kind, glm::vec3 size = glm::vec3(1)) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->shape.kind = kind;
    mesh->shape.size = size;
    return mesh;
}

// A camera at the origin looking along +Z, a box ring in front of it and a hidden one.
struct Stage : TestScene {
    // The hidden object is given the same mesh and material as the ring, so being inactive is what
    // keeps it out of the list.
    Stage() {
        camera = &scene.CreateObject("Camera");
        camera->AddComponent<engine::Camera>();
        auto material = std::make_shared<engine::Material>();
        ring = &scene.CreateObject("ring");
        ring->localPosition = {0, 0, 4};
        renderer = &ring->AddComponent<engine::MeshRenderer>(mesh, material);
        hidden = &scene.CreateObject("hidden");
        hidden->AddComponent<engine::MeshRenderer>(mesh, material);
        hidden->SetActive(false);
    }
    // An object at `position` drawing `shape` (the box by default) in a material of `color`.
    engine::MeshRenderer& Add(const std::string& name, glm::vec3 position, glm::vec4 color, engine::MeshPtr shape = nullptr) {
        // Every call makes its own material, so colours do not spill over between objects and a
        // test can recognise an instance by its colour. An alpha below 1 makes the object
        // see-through.
        engine::GameObject& o = scene.CreateObject(name);
        o.localPosition = position;
        auto material = std::make_shared<engine::Material>();
        material->color = color;
        return o.AddComponent<engine::MeshRenderer>(shape ? shape : mesh, material);
    }
    // Initialised before the constructor body runs, which hands it to both renderers.
    engine::MeshPtr mesh = Shaped(engine::ShapeKind::Box);
    engine::GameObject* camera = nullptr;
    engine::GameObject* ring = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

class MeshDrawListTest : public ::testing::Test, protected Stage {};

TEST_F(MeshDrawListTest, ChangesThatShowMakeADifferentListAndHiddenOnesDoNot) {
    // The changes pile up on one scene, so their order matters. Cases that alter the ring must
    // come before "it is hidden", because the ring stays inactive from there on; the later cases
    // show through the camera, the screen and the background.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool shows;
    } const cases[] = {
        {"nothing", [] {}, false},
        {"a ring moves", [this] { ring->localPosition.y += 0.01f; }, true},
        {"a ring turns", [this] { ring->localRotation = glm::angleAxis(0.1f, glm::vec3(0, 1, 0)); }, true},
        {"its colour", [this] { renderer->material().color.r *= 0.5f; }, true},
        {"its mesh data", [this] { ++renderer->mesh->revision; }, true},
        {"another mesh of the same shape", [this] { renderer->mesh = Shaped(engine::ShapeKind::Box); }, true},
        {"it stops casting a shadow", [this] { renderer->castShadow = false; }, true},
        {"it is hidden", [this] { ring->SetActive(false); }, true},
        {"a hidden ring moves", [this] { hidden->localPosition.x += 1; }, false},
        {"the camera moves", [this] { camera->localPosition.z -= 1; }, true},
        {"the screen's shape", [this] { scene.SetScreenSize({1080, 2400}); }, true},
        {"the background", [this] { camera->GetComponent<engine::Camera>()->clearColor.g = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken again for every case, so each comparison covers just that case's change and not
        // the earlier ones.
        const engine::MeshDrawList before = engine::MeshDrawList::Of(scene);
        c.change();
        EXPECT_EQ(!(engine::MeshDrawList::Of(scene) == before), c.shows);
    }
}

TEST_F(MeshDrawListTest, FlyingConfettiChangesEveryFrameAndStopsWhenItHasFallen) {
    auto& burst = scene.CreateObject("burst").AddComponent<engine::ParticleBurst>();
    // The list is read after a frame has run, when all `count` pieces are expected to be in the
    // air.
    Frames(1);
    const engine::MeshDrawList flying = engine::MeshDrawList::Of(scene);
    EXPECT_EQ(flying.confetti.size(), static_cast<size_t>(burst.count));
    Frames(1);
    EXPECT_FALSE(engine::MeshDrawList::Of(scene) == flying);
    // Enough frames at 60 a second to outlast the burst; a lifetime of 2.5 s would give 152. The 2
    // extra frames make up for the fraction the cast drops and leave some slack.
    Frames(static_cast<int>(burst.lifetime * 60) + 2);
    const engine::MeshDrawList fallen = engine::MeshDrawList::Of(scene);
    EXPECT_TRUE(fallen.confetti.empty());
    Frames(1);
    // Once the confetti has gone, another frame must change nothing, or a still scene would look
    // as if it needed redrawing.
    EXPECT_TRUE(engine::MeshDrawList::Of(scene) == fallen);
}

TEST_F(MeshDrawListTest, AnInstanceStandsWhereItsObjectIsInTheWorld) {
    // Three levels deep, each turned, scaled and moved: the list's transform is the object's own.
    engine::GameObject& board = scene.CreateObject("board");
    board.localPosition = {1, -2, 6};
    board.localRotation = glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 2, 0)));
    board.localScale = glm::vec3(1.5f);
    engine::GameObject& pillar = scene.CreateObject("pillar", &board);
    pillar.localPosition = {0.5f, 0, -1};
    pillar.localRotation = glm::angleAxis(-1.1f, glm::vec3(0, 1, 0));
    // False leaves the ring's local values free of any correction for the new parent; its position
    // and scale are then set in the pillar's space.
    ring->SetParent(&pillar, false);
    ring->localPosition = {0, 0.35f, 0};
    ring->localScale = {1, 0.5f, 1};
    const engine::MeshDrawList list = engine::MeshDrawList::Of(scene);
    // The board and the pillar have no renderer, so the ring is the only instance.
    ASSERT_EQ(list.instances.size(), 1u);
    // Compared exactly and without a tolerance: the list must hold the very matrix the object
    // reports.
    EXPECT_EQ(list.instances[0].world, ring->localToWorld());
}

TEST_F(MeshDrawListTest, OpaqueInstancesComeInSceneOrderThenSeeThroughOnesFromFarToNear) {
    Add("near glass", {0, 0, 2}, {1, 0, 0, 0.5f});
    Add("wall", {0, 0, 9}, {0, 1, 0, 1});
    Add("far glass", {0, 0, 8}, {0, 0, 1, 0.5f});
    Add("middle glass", {1, 0, 5}, {1, 1, 0, 0.5f});
    const engine::MeshDrawList list = engine::MeshDrawList::Of(scene);
    ASSERT_EQ(list.instances.size(), 5u);
    // The white ring at z = 4 and the green wall are opaque and keep their scene order, although
    // the wall is farther away. The three glasses follow from far to near, at z = 8, 5 and 2,
    // whatever order they were added in. Drawing them from the back lets each one blend over what
    // is behind it.
    const glm::vec4 expected[] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}, {1, 1, 0, 0.5f}, {1, 0, 0, 0.5f}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.instances[i].color, expected[i]);
        EXPECT_EQ(list.instances[i].transparent, expected[i].a < 1);
    }
}

TEST_F(MeshDrawListTest, SeeThroughDepthIsTakenAtTheMiddleOfTheMeshNotItsOrigin) {
    // Seen from above: a cylinder 16 high standing on the floor has its middle at y = 8, nearer the
    // eye than a box at y = 1, although the cylinder's origin (its base) is farther.
    camera->localPosition = {0, 20, 0};
    // A quarter turn about X swings the view from +Z to straight down, which the next line
    // confirms before the test relies on it.
    camera->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    ASSERT_LT(camera->GetComponent<engine::Camera>()->Forward().y, -0.99f);
    // The ring would otherwise add a third instance to the list.
    ring->SetActive(false);
    Add("box", {0, 1, 0}, {0, 0, 1, 0.5f});
    // From the eye at y = 20 the cylinder's middle is 12 away and the box 19, so the box is
    // farther and comes first. Sorting by origin would put the cylinder's base at 20 and reverse
    // the order.
    Add("tall", {0, 0, 0}, {1, 0, 0, 0.5f}, Shaped(engine::ShapeKind::Cylinder, {1, 16, 1}));
    const engine::MeshDrawList list = engine::MeshDrawList::Of(scene);
    ASSERT_EQ(list.instances.size(), 2u);
    EXPECT_EQ(list.instances[0].color, glm::vec4(0, 0, 1, 0.5f)) << "the farther box must be drawn first";
}

// Unlike the tests above, each case starts from a fresh Stage, so the changes do not add up and
// the cases may stand in any order.
TEST(MeshDrawListContent, ListsOnlyWhatIsDrawnWithTheFlagsABackendNeeds) {
    using List = engine::MeshDrawList;
    struct Case {
        const char* name;
        // Receives the stage as a parameter, because the table is built before any stage exists.
        std::function<void(Stage&)> change;
        size_t instances;
        // Null where the instance count says everything, as when nothing is drawn.
        std::function<bool(const List&)> holds;
    } const cases[] = {
        {"a plain ring", [](Stage&) {}, 1,
         [](const List& l) { return !l.instances[0].mirrored && l.instances[0].castShadow && !l.instances[0].transparent; }},
        {"a mirrored ring", [](Stage& s) { s.ring->localScale.x = -1; }, 1, [](const List& l) { return l.instances[0].mirrored; }},
        {"a ring that casts no shadow", [](Stage& s) { s.renderer->castShadow = false; }, 1,
         [](const List& l) { return !l.instances[0].castShadow; }},
        {"gradient shading", [](Stage& s) { s.renderer->material().shader = "gradient"; }, 1,
         [](const List& l) { return l.instances[0].shading == List::Shading::Gradient; }},
        {"an unknown shader is lit", [](Stage& s) { s.renderer->material().shader = "chrome"; }, 1,
         [](const List& l) { return l.instances[0].shading == List::Shading::Lit; }},
        {"the material's surface", [](Stage& s) { s.renderer->material().gloss = 0.25f; s.renderer->material().shininess = 9; }, 1,
         [](const List& l) { return l.instances[0].surface == glm::vec2(0.25f, 9); }},
        {"no material", [](Stage& s) { s.renderer->SetSharedMaterial(nullptr); }, 0, nullptr},
        {"a mesh with no shape and no vertices", [](Stage& s) { s.renderer->mesh = std::make_shared<engine::Mesh>(); }, 0, nullptr},
        {"vertices without triangles",
         [](Stage& s) {
             // Three vertices but no indices and no shape: there is nothing to draw, so the list
             // must leave the mesh out.
             auto loose = std::make_shared<engine::Mesh>();
             loose->vertices.resize(3);
             s.renderer->mesh = loose;
         },
         0, nullptr},
        {"no camera", [](Stage& s) { s.camera->SetActive(false); }, 0,
         [](const List& l) { return !l.camera && l.background == List{}.background; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        // Applied before the list is built, since the list describes the scene as it stands at the
        // call to Of.
        c.change(stage);
        const List list = List::Of(stage.scene);
        // The count is asserted first because most of the `holds` checks read `instances[0]`,
        // which must exist. Without a camera the list has no instances, and its background stays
        // at the default.
        ASSERT_EQ(list.instances.size(), c.instances);
        if (c.holds) {
            EXPECT_TRUE(c.holds(list));
        }
    }
}

}  // namespace
}  // namespace enginetest
