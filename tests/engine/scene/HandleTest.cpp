// Handles, references and destruction: a reference that outlives its object must read as none, and
// the object's memory must stay valid until the frame's destroy pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Ref.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Ref;

// TestScene is a base so test bodies reach scene, journal and Frames() as their own members. gtest
// builds a new fixture for every test, so each one starts with a new scene and an empty journal.
class HandleTest : public ::testing::Test, protected TestScene {
protected:
    // Position of `entry` in the journal; fails the test when it is missing.
    size_t At(const std::string& entry) const {
        auto it = std::find(journal.begin(), journal.end(), entry);
        // The failed check does not stop the function: a missing entry yields journal.size(),
        // which ranks after every real entry. At(x) < At(missing) would then hold by itself, so
        // this check is what makes the test fail. With repeated entries the first one counts.
        EXPECT_NE(it, journal.end()) << entry << " missing";
        return static_cast<size_t>(it - journal.begin());
    }
};

TEST_F(HandleTest, HandleReadsNoneAtOnceAfterDestroy) {
    GameObject& a = scene.CreateObject("a");
    const engine::ObjectHandle h = a.handle();
    const ObjectRef ref(a);
    // Shows that the reference resolves while the object lives; otherwise the checks after Destroy
    // would also pass for a reference that never worked.
    ASSERT_EQ(ref.Get(), &a);

    scene.Destroy(&a);
    // No frame runs between Destroy and these checks, so handle, reference, object count and root
    // list must all change inside the Destroy call, not in the later destroy pass.
    EXPECT_EQ(scene.Resolve(h), nullptr);
    EXPECT_TRUE(ref.IsNone());
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.ObjectCount(), 0);
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_EQ(scene.Resolve({}), nullptr);
}

TEST_F(HandleTest, RecycledSlotDoesNotReviveOldHandle) {
    GameObject& old = scene.CreateObject("old");
    const ObjectRef oldRef(old);
    const engine::ObjectHandle oldHandle = old.handle();
    scene.Destroy(&old);
    // One frame lets the destroy pass free the old object before the slot is taken again. The next
    // test covers reuse without this frame.
    Frames(1);

    GameObject& fresh = scene.CreateObject("fresh");
    // The new object lives in the freed slot, under a new generation.
    ASSERT_EQ(fresh.handle().index, oldHandle.index);
    // With the index equal, the generation is all that keeps the two handles apart.
    EXPECT_NE(fresh.handle().generation, oldHandle.generation);
    EXPECT_NE(fresh.handle(), oldHandle);

    EXPECT_TRUE(oldRef.IsNone());
    EXPECT_EQ(scene.Resolve(oldHandle), nullptr);
    EXPECT_EQ(ObjectRef(fresh).Get(), &fresh);
    // A reference that reads as none must not compare equal to one for the object now in its slot.
    EXPECT_FALSE(oldRef == ObjectRef(fresh));
}

TEST_F(HandleTest, SlotReusedWithinTheSameFrameKeepsOldHandleNone) {
    GameObject& old = scene.CreateObject("old");
    auto& rec = old.AddComponent<Recorder>(journal, "old");
    const Ref<Recorder> oldComponent(rec);
    const ObjectRef oldRef(old);
    scene.Destroy(&old);

    // Created while the old object is only marked: its slot index is already given out again,
    // though its memory waits for the destroy pass.
    GameObject& fresh = scene.CreateObject("fresh");
    fresh.AddComponent<Recorder>(journal, "fresh");
    // The reference still hands out the handle it was made with, even though it now reads as none,
    // so the index can be compared here.
    EXPECT_EQ(fresh.handle().index, oldRef.handle().index);
    EXPECT_TRUE(oldRef.IsNone());
    EXPECT_TRUE(oldComponent.IsNone());
    // This frame frees the old object. Doing so must neither revive the old references nor remove
    // the new object that has the same index.
    Frames(1);
    EXPECT_TRUE(oldRef.IsNone());
    EXPECT_EQ(scene.Resolve(fresh.handle()), &fresh);
}

TEST_F(HandleTest, ComponentRefReadsNoneOnceItsObjectIsDestroyed) {
    GameObject& a = scene.CreateObject("a");
    auto& rec = a.AddComponent<Recorder>(journal, "a");
    const Ref<Recorder> ref(rec);
    ASSERT_EQ(ref.Get(), &rec);
    // The arrow operator reaches the live component, and the component leads back to its owner.
    EXPECT_EQ(&ref->gameObject(), &a);

    scene.Destroy(&a);
    EXPECT_TRUE(ref.IsNone());
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(HandleTest, RefsReadNoneOnceTheirSceneIsGone) {
    ObjectRef objectRef;
    Ref<Recorder> componentRef;
    // Declared outside the block, like the two references, so it outlives the other scene: the
    // Recorder's destructor still writes "o.~" into it while that scene is torn down.
    std::vector<std::string> local;
    {
        TestScene other;
        GameObject& o = other.scene.CreateObject("o");
        componentRef = Ref<Recorder>(o.AddComponent<Recorder>(local, "o"));
        objectRef = ObjectRef(o);
        ASSERT_FALSE(objectRef.IsNone());
    }
    // Here the whole scene is gone, not just one object, so reading the references must not depend
    // on the scene's memory.
    EXPECT_TRUE(objectRef.IsNone());
    EXPECT_TRUE(componentRef.IsNone());
}

// Using a reference whose object is gone is a programmer error: checked builds stop at the
// dereference with a message instead of running on through a null pointer.
TEST_F(HandleTest, DereferencingADestroyedObjectsReferenceAbortsInCheckedBuilds) {
    if (!engine::kCheckedRefs) GTEST_SKIP() << "release build: dereferences are not checked";
    // The "threadsafe" style starts the test binary again for each death check instead of only
    // forking, so the child runs this test from its beginning up to the checked statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject& a = scene.CreateObject("a");
    const ObjectRef objectRef(a);
    const Ref<Recorder> componentRef(a.AddComponent<Recorder>(journal, "a"));
    scene.Destroy(&a);
    // EXPECT_DEATH matches these as regular expressions against the child's error output, which is
    // why the parentheses are escaped.
    const char* objectMessage = "dereferenced a scene object reference \\(ObjectRef\\) that reads as none";
    const char* componentMessage = "dereferenced a component reference \\(Ref\\) that reads as none";
    EXPECT_DEATH((void)objectRef->name(), objectMessage);
    EXPECT_DEATH((void)(*componentRef).gameObject(), componentMessage);
    // A reference that was never set must stop with the same message as one whose object was
    // destroyed. Each statement dies in its own child process, so the test itself carries on.
    EXPECT_DEATH((void)Ref<Recorder>()->gameObject(), componentMessage);
}

TEST_F(HandleTest, DestroyingTwiceDoesNothing) {
    GameObject& keep = scene.CreateObject("keep");
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(journal, "a");
    scene.Destroy(&a);
    // Valid only because no frame has run: the memory behind the pointer is kept until the destroy
    // pass. After Frames(1) the pointer must not be used, so the later call passes null instead.
    scene.Destroy(&a);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(scene.ObjectCount(), 1);
    Frames(1);
    scene.Destroy(nullptr);
    // Both Destroy calls together may queue the object once only; a second entry would mean a
    // double free.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.~"), 1);
    EXPECT_EQ(scene.Roots(), std::vector<GameObject*>{&keep});
}

TEST_F(HandleTest, MemoryIsFreedAtTheEndOfTheFrame) {
    GameObject& a = scene.CreateObject("a");
    auto& rec = a.AddComponent<Recorder>(journal, "a");
    scene.Destroy(&a);
    // Marked, hooks run, but the memory is still there for code holding a raw pointer this frame.
    EXPECT_EQ(At("a.OnDestroy"), journal.size() - 1);
    EXPECT_TRUE(a.isDestroyed());
    // Reads through the raw component reference after Destroy, which is valid until the frame
    // below frees it.
    EXPECT_EQ(rec.tag(), "a");
    Frames(1);
    EXPECT_EQ(journal.back(), "a.~");
}

TEST_F(HandleTest, DestroyedDuringUpdateIsFreedAfterTheFramesOtherPasses) {
    GameObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Recorder>(journal, "victim");
    auto& killer = scene.CreateObject("killer").AddComponent<Recorder>(journal, "killer");
    const ObjectRef victimRef(victim);
    // Looks the victim up through the reference on every update, so after the first hit Get()
    // returns null and Destroy is not called again.
    killer.onUpdate = [&](Recorder& self) {
        if (GameObject* v = victimRef.Get()) self.scene().Destroy(v);
    };
    // With 0.0f as its time the tween completes within the single frame run below. Its journal
    // entry marks a pass that must come before the victim's memory is freed.
    scene.tweens().Value(killer.gameObject(), 0, 1, 0.0f, [](float) {}).OnComplete([&] {
        journal.push_back("tween done");
    });
    // Drops the entries written while the components were set up, so the positions compared below
    // come from this one frame.
    journal.clear();
    Frames(1);
    EXPECT_LT(At("killer.Update"), At("victim.OnDestroy"));
    EXPECT_LT(At("tween done"), At("victim.~"));
    EXPECT_EQ(journal.back(), "victim.~");
}

TEST_F(HandleTest, ChildrenAreDestroyedWithTheirParent) {
    GameObject& root = scene.CreateObject("root");
    GameObject& parent = scene.CreateObject("parent", &root);
    GameObject& child = scene.CreateObject("child", &parent);
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    GameObject& sibling = scene.CreateObject("sibling", &root);
    const ObjectRef childRef(child), grandchildRef(grandchild);
    ASSERT_EQ(scene.ObjectCount(), 5);

    scene.Destroy(&parent);
    EXPECT_TRUE(childRef.IsNone());
    EXPECT_TRUE(grandchildRef.IsNone());
    // Of five objects, the parent, child and grandchild leave at once, so the root and the sibling
    // remain.
    EXPECT_EQ(scene.ObjectCount(), 2);
    ASSERT_EQ(root.childCount(), 1);
    EXPECT_EQ(root.GetChild(0), &sibling);
    EXPECT_EQ(root.Find("parent/child"), nullptr);
    // Freeing the three objects must not lower the count again, since Destroy already took them
    // off.
    Frames(1);
    EXPECT_EQ(scene.ObjectCount(), 2);
}

TEST_F(HandleTest, OnDestroyRunsChildrenBeforeTheirParent) {
    //   p
    //   +- a
    //   |  +- a1
    //   |  +- a2
    //   +- b
    GameObject& p = scene.CreateObject("p");
    GameObject& a = scene.CreateObject("a", &p);
    GameObject& a1 = scene.CreateObject("a1", &a);
    GameObject& a2 = scene.CreateObject("a2", &a);
    GameObject& b = scene.CreateObject("b", &p);
    // The tag is the object's name, so the journal entries can be looked up by name below.
    for (GameObject* o : {&p, &a, &a1, &a2, &b}) o->AddComponent<Recorder>(journal, o->name());
    journal.clear();

    scene.Destroy(&p);
    // Only child-before-parent order is required. The order between siblings, such as a1 and a2,
    // is left open.
    const std::pair<const char*, const char*> childParent[] = {{"a", "p"}, {"b", "p"}, {"a1", "a"}, {"a2", "a"}};
    for (const auto& [child, parent] : childParent)
        EXPECT_LT(At(std::string(child) + ".OnDestroy"), At(std::string(parent) + ".OnDestroy"))
            << child << " before " << parent;
    // Each object is disabled before it is destroyed.
    for (const char* name : {"p", "a", "a1", "a2", "b"})
        EXPECT_LT(At(std::string(name) + ".OnDisable"), At(std::string(name) + ".OnDestroy"));
}

TEST_F(HandleTest, DestroyInsideOnDestroyOfTheSameTreeIsHarmless) {
    GameObject& p = scene.CreateObject("p");
    GameObject& c = scene.CreateObject("c", &p);
    auto& rec = c.AddComponent<Recorder>(journal, "c");
    GameObject& other = scene.CreateObject("other");
    other.AddComponent<Recorder>(journal, "other");
    const ObjectRef pRef(p), otherRef(other);
    // Runs while Destroy(&p) is still on the call stack, so both calls are nested: one on a tree
    // already being destroyed, one on an unrelated object that must still go in full.
    rec.onDestroy = [&](Recorder& self) {
        self.scene().Destroy(&p);  // already being destroyed: nothing
        self.scene().Destroy(otherRef.Get());
    };
    scene.Destroy(&p);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "other.OnDestroy"), 1);
    EXPECT_TRUE(otherRef.IsNone());
    Frames(1);
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(HandleTest, ObjectsNeverActivatedGetNoDestroyHook) {
    GameObject& hidden = scene.CreateObject("hidden");
    // Must come before AddComponent: on an active object the component would be woken and would
    // then get its destroy hook.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(journal, "hidden");
    scene.Destroy(&hidden);
    Frames(1);
    // Comparing the whole journal also rules out Awake, OnEnable and OnDisable; only the
    // destructor leaves an entry.
    EXPECT_EQ(journal, std::vector<std::string>{"hidden.~"});
}

TEST_F(HandleTest, HierarchyCallsFromOnDestroyAreHarmless) {
    // OnDestroy runs children first, so a child's hook sees its parent already marked.
    GameObject& p = scene.CreateObject("p");
    GameObject& c = scene.CreateObject("c", &p);
    scene.CreateObject("leaf", &c).AddComponent<Recorder>(journal, "leaf");
    auto& rec = c.AddComponent<Recorder>(journal, "c");
    GameObject& keep = scene.CreateObject("keep");
    rec.onDestroy = [&](Recorder& self) {
        GameObject& o = self.gameObject();
        // The leaf lies below c, so it was destroyed before this hook runs and can no longer be
        // found by name.
        journal.push_back(o.Find("leaf") ? "found leaf" : "no leaf");
        journal.push_back(o.GetComponentInChildren<Recorder>() == &self ? "own component" : "other component");
        // The result is dropped: what matters is that these calls work on an object already marked
        // as destroyed.
        o.GetSiblingIndex();
        o.SetAsFirstSibling();
        // A live object as the new parent must not bring this one back, which the childCount check
        // on keep confirms.
        o.SetParent(&keep);
        o.SetParent(nullptr);
        journal.push_back(o.parent() ? "has parent" : "no parent");
    };
    scene.Destroy(&p);
    // The Recorder notes "c.OnDestroy" before it runs the action, and p has no Recorder, so the
    // last three entries are the ones pushed by the hook.
    const std::vector<std::string> seen(journal.end() - 3, journal.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"no leaf", "own component", "no parent"}))
        << "links to destroyed objects read as none";
    EXPECT_EQ(keep.childCount(), 0) << "a destroyed object cannot be moved back into the scene";
    EXPECT_EQ(scene.Roots(), std::vector<GameObject*>{&keep});
    EXPECT_EQ(scene.ObjectCount(), 1);
    Frames(2);
    EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST_F(HandleTest, ObjectsPutUnderADestroyedParentGoWithIt) {
    GameObject& p = scene.CreateObject("p");
    auto& rec = p.AddComponent<Recorder>(journal, "p");
    GameObject& loose = scene.CreateObject("loose");
    loose.AddComponent<Recorder>(journal, "loose");
    engine::ObjectRef made;
    // Puts two objects under p while p is being destroyed: one newly created, one that was a live
    // root. Both must be destroyed with p rather than stay behind under a dead parent.
    rec.onDestroy = [&](Recorder& self) {
        GameObject& effect = self.scene().CreateObject("effect", &self.gameObject());
        effect.AddComponent<Recorder>(journal, "effect");
        made = engine::ObjectRef(effect);
        loose.SetParent(&self.gameObject());
    };
    scene.Destroy(&p);
    EXPECT_TRUE(made.IsNone());
    // Making a reference from loose is valid here because no frame has run since it was destroyed,
    // so its memory still exists.
    EXPECT_TRUE(engine::ObjectRef(loose).IsNone());
    EXPECT_EQ(scene.ObjectCount(), 0);
    journal.clear();
    // The first frame frees the objects; the second would give any survivor another Update, which
    // the counts below would show.
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "effect.Update"), 0) << "no orphan keeps running";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "loose.Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "effect.~"), 1);
}

}  // namespace
}  // namespace enginetest
