// The object hierarchy: re-parenting with the world or the local transform kept, sibling order and
// finding children.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::EulerToQuat;
using engine::GameObject;

// Absolute tolerance for the float error that builds up when transforms are multiplied and
// inverted.
constexpr float kTol = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign only tells q from -q. With kTol, rotations up to about 1.6 degrees apart still
    // pass.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, kTol);
}

// Local values, relative to the parent, with the angles in degrees.
struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

void Place(GameObject& o, const Pose& p) {
    o.localPosition = p.position;
    o.SetLocalEulerAngles(p.euler);
    o.localScale = p.scale;
}

class GameObjectTest : public ::testing::Test, protected TestScene {};

TEST_F(GameObjectTest, ReparentingKeepsTheWorldTransform) {
    // A parent that is rotated has the same scale on all axes, and the parents with uneven scale
    // are not rotated.
    struct Case {
        const char* name;
        Pose oldParent, newParent;
    };
    const Pose identity{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    const Case cases[] = {
        {"root to translated", identity, {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}},
        {"root to rotated and scaled", identity, {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}}},
        {"tilted to rotated", {{-4, 1, 0}, {30, 0, 10}, {1, 1, 1}}, {{0, 5, 0}, {0, 45, 20}, {0.5f, 0.5f, 0.5f}}},
        {"non-uniform scale, no rotation", {{0, 0, 0}, {0, 0, 0}, {1, 3, 1}}, {{2, 0, 0}, {0, 0, 0}, {2, 4, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& from = scene.CreateObject("from");
        GameObject& to = scene.CreateObject("to");
        Place(from, c.oldParent);
        Place(to, c.newParent);
        GameObject& child = scene.CreateObject("child", &from);
        Place(child, {{1, -2, 0.5f}, {10, 20, 30}, {1, 1, 1}});
        // World values read under the old parent serve as the reference for both moves below.
        const glm::vec3 pos = child.position();
        const glm::quat rot = child.rotation();
        const glm::vec3 scale = child.lossyScale();

        child.SetParent(&to);
        EXPECT_EQ(child.parent(), &to);
        ExpectNear(child.position(), pos);
        ExpectSameRotation(child.rotation(), rot);
        ExpectNear(child.lossyScale(), scale);

        // Without a parent, local and world values are the same, so the local fields themselves
        // must now hold the world values.
        child.SetParent(nullptr);
        EXPECT_EQ(child.parent(), nullptr);
        ExpectNear(child.localPosition, pos);
        ExpectSameRotation(child.localRotation, rot);
        ExpectNear(child.localScale, scale);
        // By now the child is a root, so destroying the two parents would not take it along and it
        // needs its own call.
        scene.Destroy(&from);
        scene.Destroy(&to);
        scene.Destroy(&child);
    }
}

TEST_F(GameObjectTest, ReparentingCanKeepTheLocalTransform) {
    GameObject& parent = scene.CreateObject("parent");
    Place(parent, {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}});
    GameObject& child = scene.CreateObject("child");
    Place(child, {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}});

    // Passing false leaves the local fields alone, so the object jumps in the world to wherever
    // the new parent puts it.
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition, {1, 0, 0});
    ExpectNear(child.localScale, {1, 1, 1});
    // One unit along the parent's X: rotated onto -Z, doubled, then moved.
    ExpectNear(child.position(), {1, 2, 1});
    // The child has no rotation of its own, so its world rotation is just the parent's.
    ExpectSameRotation(child.rotation(), EulerToQuat({0, 90, 0}));
    ExpectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(GameObjectTest, WorldSettersGoThroughTheParent) {
    GameObject& parent = scene.CreateObject("parent");
    Place(parent, {{0, 1, 0}, {0, 0, 90}, {2, 2, 2}});
    GameObject& child = scene.CreateObject("child", &parent);
    // The setter has to undo the parent: (3, 3, 3) less the parent's position is (3, 2, 3), turned
    // back by 90 degrees about Z it is (2, -3, 3), and halved it is (1, -1.5, 1.5), the local
    // position to store.
    child.SetPosition({3, 3, 3});
    child.SetRotation(EulerToQuat({0, 30, 0}));
    ExpectNear(child.position(), {3, 3, 3});
    ExpectSameRotation(child.rotation(), EulerToQuat({0, 30, 0}));
}

TEST_F(GameObjectTest, EulerAnglesRoundTrip) {
    // The list includes X at 90 and 270, where Y and Z turn about the same axis and many angle
    // triples describe one rotation. That is why rotations are compared below and not the angles.
    const glm::vec3 angles[] = {{0, 0, 0},     {20, 0, 0}, {0, 270, 0}, {10, 20, 30},
                                {300, 45, 180}, {80, 359, 1}, {90, 30, 0}, {270, 10, 40}};
    for (glm::vec3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
        ExpectSameRotation(EulerToQuat(engine::QuatToEuler(EulerToQuat(a))), EulerToQuat(a));
    }
    // The convention: Z first, then X, then Y.
    ExpectNear(EulerToQuat({90, 90, 0}) * glm::vec3(1, 0, 0), glm::vec3(0, 0, -1));
    // Z takes (1, 0, 0) to (0, 1, 0), then X takes that to (0, 0, 1). With X first the vector
    // would not move until Z, and end at (0, 1, 0).
    ExpectNear(EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), glm::vec3(0, 0, 1));
}

TEST_F(GameObjectTest, CannotBecomeItsOwnDescendant) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
    // Both calls must be ignored: the first would close a loop through b and c, the second a loop
    // of one. Either would leave walks up the parents without an end.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_TRUE(c.IsDescendantOf(a));
    EXPECT_FALSE(a.IsDescendantOf(c));
}

class SiblingTest : public ::testing::Test, protected TestScene {
protected:
    // The scene comes from a base class, so it exists before this reference is bound. The four
    // children are added in the order that the tests expect to read back.
    SiblingTest() : parent(scene.CreateObject("parent")) {
        for (const char* n : {"a", "b", "c", "d"}) scene.CreateObject(n, &parent);
    }
    // Names are one letter each, so the joined string shows the order directly, such as "abcd".
    std::string Order() const {
        std::string s;
        for (int i = 0; i < parent.childCount(); ++i) s += parent.GetChild(i)->name();
        return s;
    }
    // The name must belong to a direct child at that moment, because the result of Find is
    // dereferenced unchecked.
    GameObject& Child(const char* name) { return *parent.Find(name); }
    GameObject& parent;
};

TEST_F(SiblingTest, ChildrenKeepCreationOrder) {
    EXPECT_EQ(Order(), "abcd");
    // Indices past either end give null instead of wrapping or clamping, unlike SetSiblingIndex,
    // which clamps a large one.
    EXPECT_EQ(parent.GetChild(4), nullptr);
    EXPECT_EQ(parent.GetChild(-1), nullptr);
    EXPECT_EQ(Child("c").GetSiblingIndex(), 2);
}

// The index is the child's place in the finished order. Moving "a" to 2 takes it out, leaving
// "bcd", and puts it back after two others: "bcad".
TEST_F(SiblingTest, SiblingIndexMoves) {
    struct Case {
        const char* name;
        const char* child;
        int index;  // -1: SetAsFirstSibling, -2: SetAsLastSibling
        const char* order;
    };
    const Case cases[] = {
        {"to front", "c", 0, "cabd"},
        {"first sibling", "d", -1, "dabc"},
        {"last sibling", "a", -2, "bcda"},
        {"forward", "a", 2, "bcad"},
        {"backward", "d", 1, "adbc"},
        {"past the end clamps", "b", 99, "acdb"},
        {"in place", "b", 1, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to a, b, c, d.
        for (const char* n : {"a", "b", "c", "d"}) Child(n).SetAsLastSibling();
        GameObject& child = Child(c.child);
        // The negative values only choose a method here and are not passed to SetSiblingIndex.
        if (c.index == -1) child.SetAsFirstSibling();
        else if (c.index == -2) child.SetAsLastSibling();
        else child.SetSiblingIndex(c.index);
        EXPECT_EQ(Order(), c.order);
    }
}

TEST_F(SiblingTest, ReparentedObjectBecomesLastChild) {
    GameObject& e = scene.CreateObject("e");
    e.SetParent(&parent);
    EXPECT_EQ(Order(), "abcde");
    // Moving "b" away closes the gap, and the remaining children keep their relative order.
    Child("b").SetParent(&e);
    EXPECT_EQ(Order(), "acde");
    EXPECT_EQ(e.GetChild(0)->name(), "b");
}

TEST_F(SiblingTest, FindByNameAndPath) {
    // Builds b/deep/leaf and c/b below the parent, so names occur at several depths.
    GameObject& deep = scene.CreateObject("deep", &Child("b"));
    scene.CreateObject("leaf", &deep);
    scene.CreateObject("b", &Child("c"));  // a "b" further down does not shadow the direct child

    EXPECT_EQ(parent.Find("b"), parent.GetChild(1));
    EXPECT_EQ(parent.Find("b/deep"), &deep);
    // Find takes a path relative to the object it is called on, while Path() starts from the root
    // and so includes "parent".
    EXPECT_EQ(parent.Find("b/deep/leaf")->Path(), "parent/b/deep/leaf");
    EXPECT_EQ(parent.Find("deep"), nullptr) << "a name finds direct children only";
    EXPECT_EQ(parent.Find("b/missing"), nullptr);
    EXPECT_EQ(parent.Find("x"), nullptr);

    // Inactive children are found too.
    deep.SetActive(false);
    EXPECT_EQ(parent.Find("b/deep"), &deep);
}

TEST_F(SiblingTest, SceneFindActiveSkipsInactiveObjects) {
    GameObject& other = scene.CreateObject("other");
    GameObject& hiddenB = scene.CreateObject("b", &other);
    // Unlike Find on an object, a bare name here matches at any depth. Both objects called "b" are
    // active, and the one under the earlier root is returned.
    EXPECT_EQ(scene.FindActive("b"), parent.GetChild(1));
    EXPECT_EQ(scene.FindActive("other/b"), &hiddenB);
    // Turning the parent off hides its "b" as well, although that object was not switched off
    // itself, so the search moves on to the other one.
    parent.SetActive(false);
    EXPECT_EQ(scene.FindActive("b"), &hiddenB);
    EXPECT_EQ(scene.FindActive("parent/b"), nullptr);
    hiddenB.SetActive(false);
    EXPECT_EQ(scene.FindActive("b"), nullptr);
}

// Roots are siblings of each other: the same calls reorder them, and a root's sibling index is its
// place in Roots().
TEST_F(SiblingTest, RootOrderFollowsCreation) {
    GameObject& second = scene.CreateObject("second");
    GameObject& third = scene.CreateObject("third");
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{&parent, &second, &third}));
    third.SetAsFirstSibling();
    EXPECT_EQ(scene.Roots(), (std::vector<GameObject*>{&third, &parent, &second}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.Roots()[static_cast<size_t>(i)]->GetSiblingIndex(), i);
}

}  // namespace
}  // namespace enginetest
