// A frame's description is what a window compares to decide whether to draw: it must stay the same
// while nothing on screen changes (time passing alone, changes under a hidden panel), differ after
// any change that shows, in the 3D part or in the UI, and say when something moves by the clock
// alone (a button's pop, confetti) so the next frame is drawn too.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/files/FileProvider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameDescriber.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

constexpr glm::ivec2 kPixels{270, 480};

// Sets up a scene with one thing to see in each part, a ring in 3D and a label that is also a
// button in the UI, then describes it repeatedly with one describer. Each test keeps an earlier
// description and compares it with a later one.
class FrameDescriberTest : public ::testing::Test, protected TestScene {
protected:
    FrameDescriberTest()
        : camera(scene.CreateObject("Camera")), ring(scene.CreateObject("Ring")), canvas(scene.CreateObject("Canvas")),
          label(scene.CreateObject("Label", &canvas)) {
        camera.AddComponent<engine::Camera>();
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->shape.kind = engine::ShapeKind::Torus;
        // Four units along z, ahead of the camera, which is left at the origin.
        ring.localPosition = {0, 0, 4};
        ring.AddComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
        canvas.AddComponent<engine::Canvas>();
        label.AddComponent<engine::RectTransform>(glm::vec2(300, 100));
        label.AddComponent<engine::Text>("Level 1");
        label.AddComponent<engine::Button>();
        // The real font is read from disk into memory files under the very name the describer asks
        // for; binary mode keeps its bytes unchanged.
        std::ifstream in(std::string(RINGPOUR_ASSET_DIR) + "/" + engine::FrameDescriber::kFontFile, std::ios::binary);
        files.Add(engine::FrameDescriber::kFontFile, std::string(std::istreambuf_iterator<char>(in), {}));
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(describer.OpenFont(files, error)) << error;
        Frames(1);
    }
    // Returns by value, so a description kept by a test does not change when the describer runs
    // again.
    engine::FrameDescription Describe() { return describer.Describe(scene, kPixels); }

    engine::MemoryFiles files;
    engine::FrameDescriber describer;
    engine::GameObject& camera;
    engine::GameObject& ring;
    // Must stay declared above label: members are initialised in declaration order, and label is
    // created as a child of this object.
    engine::GameObject& canvas;
    engine::GameObject& label;
};

TEST_F(FrameDescriberTest, TheDescriptionChangesWithWhatShowsAndOnlyThen) {
    const engine::FrameDescription still = Describe();
    // Two empty descriptions would also count as the same picture, so first make sure that both
    // parts hold something.
    ASSERT_FALSE(still.meshes.instances.empty());
    ASSERT_GT(still.ui.quads(), 0);
    Frames(30);
    EXPECT_TRUE(Describe().SamePicture(still)) << "time passing alone changes nothing on screen";
    EXPECT_FALSE(Describe().animating());
    // The steps run in order on one scene and build on each other; shows tells whether a step must
    // alter the picture left by the step before it.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool shows;
    } const changes[] = {
        {"a ring moves", [&] { ring.localPosition.y += 0.01f; }, true},
        {"a ring's colour", [&] { ring.GetComponent<engine::MeshRenderer>()->material().color.r = 0.5f; }, true},
        {"a label's text", [&] { label.GetComponent<engine::Text>()->text = "Level 2"; }, true},
        {"a button held", [&] { label.GetComponent<engine::Button>()->pressed = true; }, true},
        {"an empty object added", [&] { scene.CreateObject("Spark"); }, false},
        {"the panel hidden", [&] { canvas.SetActive(false); }, true},
        {"a label under the hidden panel changes", [&] {
             // Both would be visible on a shown label, but the panel above it is hidden by now, so
             // the picture has to stay the same.
             label.localScale = glm::vec3(1.1f);
             label.GetComponent<engine::Text>()->text = "Get X5";
         }, false},
        {"the panel shown again", [&] { canvas.SetActive(true); }, true},
    };
    engine::FrameDescription before = Describe();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        const engine::FrameDescription after = Describe();
        // Checks both directions at once: a visible change that is missed fails, and so does a
        // difference reported for an invisible one.
        EXPECT_EQ(!after.SamePicture(before), c.shows);
        before = after;
    }
    EXPECT_FALSE(Describe().SamePicture(describer.Describe(scene, kPixels * 2))) << "another size";
}

TEST_F(FrameDescriberTest, APopAndFlyingConfettiAskForTheNextFrame) {
    // Set directly instead of clicking, since the stamp alone is enough to start the pop.
    label.GetComponent<engine::Button>()->lastClickTime = scene.time();
    Frames(1);
    EXPECT_TRUE(Describe().animating()) << "a button's pop";
    Frames(60);
    EXPECT_FALSE(Describe().animating()) << "the pop is over";

    engine::GameObject& effect = scene.CreateObject("Celebration");
    effect.localPosition = {0, 0, 4};
    auto& burst = effect.AddComponent<engine::ParticleBurst>();
    Frames(1);
    EXPECT_TRUE(Describe().animating()) << "confetti in the air";
    // Frames are counted at 60 a second. The cast drops the fraction, and the 2 makes up for it: a
    // lifetime of 1.51 s gives 90.6, cut to 90, and 92 frames run.
    Frames(static_cast<int>(burst.lifetime * 60) + 2);
    EXPECT_FALSE(Describe().animating()) << "the confetti has fallen";
}

// Painted in two halves (the UI on another thread), the frame is the one painted whole.
TEST_F(FrameDescriberTest, DescribedBoardFirstTheFrameIsTheSame) {
    label.GetComponent<engine::Text>()->text = "Level 7";
    const engine::FrameDescription whole = Describe();
    label.GetComponent<engine::Text>()->text = "Level 1";
    // Leaves the describer holding another text, so the comparison below cannot pass on a result
    // left over from the first "Level 7".
    Describe();
    label.GetComponent<engine::Text>()->text = "Level 7";
    std::future<void> ui = describer.DescribeBoardFirst(scene, kPixels);
    // Waits for the UI half and passes on an exception thrown there. Until it returns, last() may
    // be incomplete, and the test leaves the scene alone.
    ui.get();
    EXPECT_TRUE(describer.last().SamePicture(whole));
    EXPECT_EQ(describer.last().uiElements, whole.uiElements);
}

}  // namespace
}  // namespace enginetest
