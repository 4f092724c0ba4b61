// The 3D part of a frame's description: equal for a still scene, different after any change that
// shows, unchanged by changes to what is hidden (what the window's redraw-or-not test relies on).
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/MeshDrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

class MeshDrawListTest : public ::testing::Test, protected TestScene {
protected:
    MeshDrawListTest() {
        camera = &scene.CreateObject("Camera");
        camera->AddComponent<engine::Camera>();
        auto mesh = std::make_shared<engine::Mesh>();
        auto material = std::make_shared<engine::Material>();
        ring = &scene.CreateObject("ring");
        renderer = &ring->AddComponent<engine::MeshRenderer>(mesh, material);
        hidden = &scene.CreateObject("hidden");
        hidden->AddComponent<engine::MeshRenderer>(mesh, material);
        hidden->SetActive(false);
    }
    engine::GameObject* camera = nullptr;
    engine::GameObject* ring = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MeshDrawListTest, ChangesThatShowMakeADifferentListAndHiddenOnesDoNot) {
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
        {"it stops casting a shadow", [this] { renderer->castShadow = false; }, true},
        {"it is hidden", [this] { ring->SetActive(false); }, true},
        {"a hidden ring moves", [this] { hidden->localPosition.x += 1; }, false},
        {"the camera moves", [this] { camera->localPosition.z -= 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::MeshDrawList before = engine::MeshDrawList::Of(scene);
        c.change();
        EXPECT_EQ(!(engine::MeshDrawList::Of(scene) == before), c.shows);
    }
}

TEST_F(MeshDrawListTest, FlyingConfettiChangesEveryFrameAndStopsWhenItHasFallen) {
    auto& burst = scene.CreateObject("burst").AddComponent<engine::ParticleBurst>();
    Frames(1);
    const engine::MeshDrawList flying = engine::MeshDrawList::Of(scene);
    Frames(1);
    EXPECT_FALSE(engine::MeshDrawList::Of(scene) == flying);
    Frames(static_cast<int>(burst.lifetime * 60) + 2);
    const engine::MeshDrawList fallen = engine::MeshDrawList::Of(scene);
    Frames(1);
    EXPECT_TRUE(engine::MeshDrawList::Of(scene) == fallen);
}

}  // namespace
}  // namespace enginetest
