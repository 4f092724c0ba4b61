// Instantiating templates: the copy is built whole before any of its components wake, and lands
// under a parent with its local transform or at a world position.
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Template;
using Journal = std::vector<std::string>;

// Tests how a template becomes live objects. Ring returns a template whose builder creates three
// objects under the parent it is handed and journals "built" as its last step, so hook entries can
// be placed before or after the build. Scene::Instantiate runs that builder and then puts the copy
// under a parent, at the root or at a world position. Awake must wait for the outermost build to
// end, and also for the copy to be active in the scene.
class InstantiateTest : public ::testing::Test, protected TestScene {
protected:
    // root (offset, scaled, with a Recorder that looks for "late" in Awake)
    //  +- early (Recorder)
    //  +- late  (Recorder), built after the root's component
    Template Ring() {
        return Template("ring", [this](engine::Scene& s, GameObject& parent) -> GameObject& {
            // The builder attaches its root to the parent it receives and does not choose a place
            // in the scene itself.
            GameObject& root = s.CreateObject("ring", &parent);
            root.localPosition = {0, 0.5f, 0};
            root.localScale = {2, 2, 2};
            auto& rec = root.AddComponent<Recorder>(journal, "root");
            // Set after AddComponent has returned, so it takes effect only because Awake is held
            // back during the build. On a live object Awake would already have run inside
            // AddComponent.
            rec.onAwake = [this](Recorder& self) {
                journal.push_back(self.gameObject().Find("late") ? "root sees late" : "root misses late");
            };
            s.CreateObject("early", &root).AddComponent<Recorder>(journal, "early");
            s.CreateObject("late", &root).AddComponent<Recorder>(journal, "late");
            journal.push_back("built");
            return root;
        });
    }
};

TEST_F(InstantiateTest, AwakeRunsOnceTheWholeCopyIsBuilt) {
    const Template ring = Ring();
    GameObject& board = scene.CreateObject("board");
    GameObject* copy = scene.Instantiate(ring, &board);
    ASSERT_NE(copy, nullptr);
    // Each object finishes Awake and OnEnable before the next begins, going from the root to its
    // children in the order they were created.
    EXPECT_EQ(journal, (Journal{"built", "root.Awake", "root sees late", "root.OnEnable", "early.Awake",
                                "early.OnEnable", "late.Awake", "late.OnEnable"}));
    journal.clear();
    Frames(1);
    // Start and Update differ from the waking order: all three Starts come first, then all three
    // Updates.
    EXPECT_EQ(journal, (Journal{"root.Start", "early.Start", "late.Start", "root.Update", "early.Update",
                                "late.Update"}));
}

TEST_F(InstantiateTest, UnderAParentKeepsTheLocalTransform) {
    const Template ring = Ring();
    GameObject& board = scene.CreateObject("board");
    board.localPosition = {10, 0, 0};
    board.SetLocalEulerAngles({0, 90, 0});
    // Takes sibling index 0, so a copy that is appended must get index 1.
    scene.CreateObject("first", &board);
    GameObject* copy = scene.Instantiate(ring, &board);
    EXPECT_EQ(copy->parent(), &board);
    EXPECT_EQ(copy->GetSiblingIndex(), 1);
    EXPECT_EQ(copy->localPosition, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(copy->localScale, glm::vec3(2, 2, 2));
    // The board's turn is about the y axis and the ring's offset of 0.5 lies along that axis, so
    // it is not moved: (10, 0, 0) plus (0, 0.5, 0). The tolerance allows for rounding in the
    // rotation.
    EXPECT_NEAR(glm::distance(copy->position(), glm::vec3(10, 0.5f, 0)), 0.0f, 1e-5f);
}

TEST_F(InstantiateTest, AtAWorldPosition) {
    const Template ring = Ring();
    const glm::quat rot = engine::EulerToQuat({0, 45, 0});
    GameObject* copy = scene.Instantiate(ring, glm::vec3(3, 4, 5), rot);
    EXPECT_EQ(copy->parent(), nullptr);
    // The given position replaces the template's own offset. Adding the two would give a y of 4.5.
    EXPECT_EQ(copy->position(), glm::vec3(3, 4, 5));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its sign is dropped.
    EXPECT_NEAR(std::abs(glm::dot(copy->rotation(), rot)), 1.0f, 1e-6f);
    EXPECT_EQ(copy->localScale, glm::vec3(2, 2, 2));
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(InstantiateTest, UnderAnInactiveParentAwakeWaits) {
    const Template ring = Ring();
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    scene.Instantiate(ring, &hidden);
    EXPECT_EQ(journal, Journal{"built"});
    hidden.SetActive(true);
    // Entry 0 is "built", so entry 1 is the first hook to run once the parent is shown.
    EXPECT_EQ(journal[1], "root.Awake");
}

TEST_F(InstantiateTest, CopiesAreIndependentAndTheBuildAreaStaysHidden) {
    const Template ring = Ring();
    GameObject& first = scene.CreateObject("first");
    GameObject* a = scene.Instantiate(ring, nullptr);
    GameObject& last = scene.CreateObject("last");
    GameObject* b = scene.Instantiate(ring, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(scene.ObjectCount(), 8) << "two roots plus two copies of three objects";
    // Copies join the root list at the time they are instantiated, in between ordinary objects.
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{&first, a, &last, b}));
    // Sibling indices of roots agree with the root list.
    for (size_t i = 0; i < scene.Roots().size(); ++i) EXPECT_EQ(scene.Roots()[i]->GetSiblingIndex(), int(i));
    int visited = 0;
    scene.ForEachObject([&](GameObject&) { ++visited; });
    // The walk must agree with ObjectCount, so the area in which copies are built may appear in
    // neither.
    EXPECT_EQ(visited, 8);
    EXPECT_EQ(scene.FindActive("(staging)"), nullptr);

    a->SetAsFirstSibling();
    EXPECT_EQ(scene.Roots().front(), a);
    // Frees the objects behind first, last, a and b, so those pointers are not used again below.
    scene.Clear();
    EXPECT_EQ(scene.ObjectCount(), 0);
    // The scene still instantiates after a clear.
    EXPECT_NE(scene.Instantiate(ring, nullptr), nullptr);
    // Only the three objects of the new copy: nothing from before the clear is counted.
    EXPECT_EQ(scene.ObjectCount(), 3);
}

TEST_F(InstantiateTest, TemplatesNestInsideTemplates) {
    const Template ring = Ring();
    const Template stack("stack", [&](engine::Scene& s, GameObject& parent) -> GameObject& {
        GameObject& root = s.CreateObject("stack", &parent);
        // Instantiates while the outer builder is still running, so the inner copy is finished but
        // its surroundings are not.
        s.Instantiate(ring, &root);
        journal.push_back("stack built");
        return root;
    });
    GameObject* copy = scene.Instantiate(stack, nullptr);
    // The path starts below the copy's own root: "ring" is a child of "stack", and "late" is a
    // child of "ring".
    ASSERT_NE(copy->Find("ring/late"), nullptr);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "built");
    EXPECT_EQ(journal[1], "stack built") << "the inner copy waits for the outer one before waking";
    EXPECT_EQ(journal[2], "root.Awake");
}

}  // namespace
}  // namespace enginetest
