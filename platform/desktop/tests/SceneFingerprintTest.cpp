// The window draws only when the picture would change: the fingerprint moves with what shows and
// stays put otherwise.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/app/SceneFingerprint.h"
#include "tests/engine/scene/TestScene.h"

namespace platform::desktop {
namespace {

// Each test starts from the same small scene: a torus ring with its own mesh and material, and a
// text button under a canvas. The scene base is constructed before the members, so it is ready
// when the initialiser list creates the objects.
class SceneFingerprintTest : public ::testing::Test, protected enginetest::TestScene {
protected:
    SceneFingerprintTest()
        : ring(scene.CreateObject("Ring")), canvas(scene.CreateObject("Canvas")), label(scene.CreateObject("Label", &canvas)) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->shape.kind = engine::ShapeKind::Torus;
        ring.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
        canvas.AddComponent<engine::Canvas>();
        label.AddComponent<engine::RectTransform>(glm::vec2(300, 100));
        label.AddComponent<engine::Text>("Level 1");
        label.AddComponent<engine::Button>();
        Frames(1);
    }
    uint64_t Print() { return SceneFingerprint::Of(scene).hash; }

    // Members initialise in the order declared here, whatever the constructor's list says, and
    // label takes canvas as its parent, so canvas has to stay above it.
    engine::GameObject& ring;
    engine::GameObject& canvas;
    engine::GameObject& label;
};

TEST_F(SceneFingerprintTest, ChangesWithWhatShowsAndOnlyThen) {
    const uint64_t still = Print();
    Frames(30);
    EXPECT_EQ(Print(), still) << "time passing alone changes nothing on screen";
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters, because the changes pile up in one scene and none is undone. The label is
    // hidden only after its text and button have changed, since they would no longer show
    // afterwards; the object added last has no parent, so the hiding does not reach it.
    const std::vector<Change> changes = {
        {"a ring moves", [&] { ring.localPosition.y += 0.01f; }},
        {"a ring turns", [&] { ring.SetLocalEulerAngles({0, 5, 0}); }},
        {"a ring's colour", [&] { ring.GetComponent<engine::MeshRenderer>()->material().color.r = 0.5f; }},
        {"a label's text", [&] { label.GetComponent<engine::Text>()->text = "Level 2"; }},
        {"a button held", [&] { label.GetComponent<engine::Button>()->pressed = true; }},
        {"a button clicked", [&] { label.GetComponent<engine::Button>()->lastClickTime = scene.time(); }},
        {"an element hidden", [&] { label.SetActive(false); }},
        {"an object added", [&] { scene.CreateObject("Spark"); }},
    };
    // Each print is compared with the one just before it, so every change has to move the hash by
    // itself.
    uint64_t before = Print();
    for (const Change& c : changes) {
        c.apply();
        const uint64_t after = Print();
        EXPECT_NE(after, before) << c.what;
        before = after;
    }
}

TEST_F(SceneFingerprintTest, ConfettiCountsAsAnimationWhileItFlies) {
    EXPECT_FALSE(SceneFingerprint::Of(scene).animating);
    engine::GameObject& effect = scene.CreateObject("Celebration");
    auto& burst = effect.AddComponent<engine::ParticleBurst>();
    Frames(1);
    EXPECT_TRUE(SceneFingerprint::Of(scene).animating);
    // The cast drops a part frame and two more frames carry the clock past the end: a lifetime of
    // 2.51 seconds gives 150.6, cut to 150, so 152 frames run.
    Frames(static_cast<int>(burst.lifetime * 60) + 2);
    EXPECT_FALSE(SceneFingerprint::Of(scene).animating);
}

// A pulse on a label whose parent is hidden (a closed panel) must not make the window redraw.
TEST_F(SceneFingerprintTest, ChangesUnderAHiddenParentDoNotCount) {
    canvas.SetActive(false);
    // Taken after the hiding, so that the hiding itself does not count as a change.
    const uint64_t hidden = Print();
    label.localScale = glm::vec3(1.1f);
    label.GetComponent<engine::Text>()->text = "Get X5";
    EXPECT_EQ(Print(), hidden);
    canvas.SetActive(true);
    EXPECT_NE(Print(), hidden) << "shown again, the label counts";
}

}  // namespace
}  // namespace platform::desktop
