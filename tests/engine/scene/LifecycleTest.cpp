// The component lifecycle: Awake, OnEnable/OnDisable, Start, Update, as a headless tree records them.
#include <gtest/gtest.h>

#include <utility>

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using Journal = std::vector<std::string>;

// Pins down when and in which order component hooks run. Recorders write each hook to the journal,
// and Take returns the entries and empties it, so every comparison covers just the steps since the
// previous Take. Attaching a component and switching or moving objects run Awake, OnEnable and
// OnDisable at once, while Start and Update need Frames. The comparisons are mostly of whole
// journals, so an extra hook fails a test just as a missing one does.
class LifecycleTest : public ::testing::Test, protected TestScene {
protected:
    // The journal since the last call.
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceOnAnActiveObject) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    Frames(2);
    // Over two frames Start appears once, ahead of the first Update.
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
    struct Case {
        const char* name;
        bool parentInactive;  // else the object itself is inactive
    };
    // Both cases share one scene, which is why each pass of the loop has to remove its objects at
    // the end.
    for (const Case& c : {Case{"own flag", false}, Case{"parent", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("parent");
        GameObject& o = scene.CreateObject("o", &parent);
        GameObject& switched = c.parentInactive ? parent : o;
        // Must come before the component is added, or Awake would run straight away.
        switched.SetActive(false);
        o.AddComponent<Recorder>(journal, "a");
        Frames(3);
        EXPECT_EQ(Take(), Journal{}) << "nothing runs while inactive, not even Awake";

        switched.SetActive(true);
        EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
        Frames(1);
        EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update"}));

        switched.SetActive(false);
        switched.SetActive(true);
        Frames(1);
        // Hiding and showing again runs only the enable hooks, and the frame after it has no
        // second Start.
        EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnEnable", "a.Update"})) << "Awake and Start run once";
        scene.Destroy(&parent);
        // Runs the destroy pass so that the freed recorder's last entry is written now and dropped
        // by Take, instead of turning up in the next case.
        Frames(1);
        Take();
    }
}

TEST_F(LifecycleTest, ParentActivationReachesOnlyChildrenActiveThemselves) {
    GameObject& root = scene.CreateObject("root");
    GameObject& on = scene.CreateObject("on", &root);
    GameObject& off = scene.CreateObject("off", &root);
    GameObject& deep = scene.CreateObject("deep", &on);
    on.AddComponent<Recorder>(journal, "on");
    off.AddComponent<Recorder>(journal, "off");
    deep.AddComponent<Recorder>(journal, "deep");
    off.SetActive(false);
    Take();

    root.SetActive(false);
    // The parent's hook comes before its child's. `off` is not listed because its own flag had
    // already disabled it.
    EXPECT_EQ(Take(), (Journal{"on.OnDisable", "deep.OnDisable"}));
    root.SetActive(false);
    EXPECT_EQ(Take(), Journal{}) << "no change, no hooks";
    root.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"on.OnEnable", "deep.OnEnable"}));

    // A child deactivated under an inactive parent hears nothing: it was not active anyway.
    root.SetActive(false);
    Take();
    // Only deep's own flag changes here. It is remembered, so showing the root again does not
    // bring deep back.
    deep.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"on.OnEnable"}));
    EXPECT_FALSE(deep.activeInHierarchy());
    EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingChangesActivation) {
    GameObject& shown = scene.CreateObject("shown");
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& o = scene.CreateObject("o", &shown);
    o.AddComponent<Recorder>(journal, "a");
    Take();

    o.SetParent(&hidden);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable"}));
    // The object is already under this hidden parent, so its activity does not change and no hook
    // runs.
    o.SetParent(&hidden, false);
    EXPECT_EQ(Take(), Journal{});
    // At the root nothing above the object is inactive any more, so it is enabled at once.
    o.SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"a.OnEnable"}));
    // Moving from one active place to another must not disable and enable the component on the
    // way.
    o.SetParent(&shown, false);
    EXPECT_EQ(Take(), Journal{});

    // Awake deferred by an inactive parent runs when the object moves out from under it.
    GameObject& late = scene.CreateObject("late", &hidden);
    late.AddComponent<Recorder>(journal, "late");
    EXPECT_EQ(Take(), Journal{});
    late.SetParent(&shown);
    EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceOnTheFirstFrameBeforeThatFramesUpdates) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(journal, "a");
    o.AddComponent<Recorder>(journal, "b");
    Take();
    Frames(1);
    // Starts and Updates are separate passes: b.Start comes before a.Update even though both
    // components are on the same object.
    EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.Update", "b.Update"}));
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, StartsRunByExecutionOrderThenCreationOrder) {
    GameObject& first = scene.CreateObject("first");
    GameObject& second = scene.CreateObject("second");
    // Each tag ends in its execution order, and the components are spread over objects so that
    // neither object order nor attachment order alone gives the expected result.
    first.AddComponent<Recorder>(journal, "a0", 0);
    second.AddComponent<Recorder>(journal, "b-5", -5);
    first.AddComponent<Recorder>(journal, "c10", 10);
    second.AddComponent<Recorder>(journal, "d0", 0);
    scene.CreateObject("third").AddComponent<Recorder>(journal, "e-5", -5);
    Take();
    Frames(1);
    const Journal all = Take();
    // Five components start, and their Starts fill the first five entries because no Update runs
    // before them.
    const Journal starts(all.begin(), all.begin() + 5);
    // The two with order -5 come first, b before e as created, then a and d with order 0, then c
    // with order 10.
    EXPECT_EQ(starts, (Journal{"b-5.Start", "e-5.Start", "a0.Start", "d0.Start", "c10.Start"}));
}

TEST_F(LifecycleTest, ComponentsMadeDuringAFrameStartOnTheNextFrame) {
    GameObject& maker = scene.CreateObject("maker");
    auto& rec = maker.AddComponent<Recorder>(journal, "maker");
    // Shared by both hooks. onStart raises it from 0 to 1; the first onUpdate sees 1, passes its
    // "> 1" test, adds a component and leaves 2, so later Updates add nothing.
    int made = 0;
    auto makeOne = [&](Recorder& self) {
        if (made++ > 0) return;
        self.scene().CreateObject("fromStart").AddComponent<Recorder>(journal, "fromStart");
    };
    rec.onStart = makeOne;
    Frames(1);
    // The new component wakes in the middle of the Start pass, but gets neither Start nor Update
    // in this frame.
    EXPECT_EQ(Take(), (Journal{"maker.Awake", "maker.OnEnable", "maker.Start", "fromStart.Awake",
                               "fromStart.OnEnable", "maker.Update"}));
    rec.onUpdate = [&](Recorder& self) {
        if (made++ > 1) return;
        self.gameObject().AddComponent<Recorder>(journal, "fromUpdate");
    };
    Frames(1);
    // fromUpdate is attached during the update pass and is not visited by it, while fromStart now
    // has its first Start and Update.
    EXPECT_EQ(Take(), (Journal{"fromStart.Start", "maker.Update", "fromUpdate.Awake", "fromUpdate.OnEnable",
                               "fromStart.Update"}));
    Frames(1);
    // Updates follow the order in which the components were created, not the objects they are on:
    // fromUpdate shares maker's object but comes last.
    EXPECT_EQ(Take(), (Journal{"fromUpdate.Start", "maker.Update", "fromStart.Update", "fromUpdate.Update"}));
}

TEST_F(LifecycleTest, StartWaitsWhileTheObjectIsInactive) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(journal, "a");
    o.SetActive(false);
    // Frames that pass while the object is hidden must not use up its pending Start.
    Frames(2);
    o.SetActive(true);
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, AnObjectDeactivatedByAnEarlierStartWaitsWithItsOwnStart) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    // The order of -1 puts this Start ahead of b's, so that b is hidden while its own Start is
    // still waiting in the same pass.
    auto& ra = a.AddComponent<Recorder>(journal, "a", -1);
    b.AddComponent<Recorder>(journal, "b");
    ra.onStart = [&](Recorder&) { b.SetActive(false); };
    Take();
    Frames(1);
    // b was due to start in this pass and must be checked again just before its turn. It then gets
    // no Update either.
    EXPECT_EQ(Take(), (Journal{"a.Start", "b.OnDisable", "a.Update"}));
    b.SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"b.OnEnable", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, UpdatesSkipObjectsDeactivatedEarlierInThePass) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    auto& ra = a.AddComponent<Recorder>(journal, "a");
    b.AddComponent<Recorder>(journal, "b");
    // Gets both Starts done first, so that the next frame contains only the update pass.
    Frames(1);
    ra.onUpdate = [&](Recorder&) { b.SetActive(false); };
    Take();
    Frames(1);
    // b comes later in the same pass, so its activity has to be tested when its turn comes, not
    // when the pass begins.
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.OnDisable"}));
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectHoldsBackTheRest) {
    GameObject& o = scene.CreateObject("o");
    // Hidden during the setup so that both components wait and wake together in one later
    // activation.
    o.SetActive(false);
    auto& first = o.AddComponent<Recorder>(journal, "first");
    first.onAwake = [](Recorder& self) { self.gameObject().SetActive(false); };
    o.AddComponent<Recorder>(journal, "second");
    o.SetActive(true);
    // The first Awake turns the object off halfway through the activation. Neither its own
    // OnEnable nor the second component's Awake may follow.
    EXPECT_EQ(Take(), (Journal{"first.Awake"}));
    EXPECT_FALSE(o.activeSelf());
    o.SetActive(true);
    // Activation resumes where it stopped: first has had its Awake and gets only OnEnable, while
    // second gets both.
    EXPECT_EQ(Take(), (Journal{"first.OnEnable", "second.Awake", "second.OnEnable"}));
}

// Hidden objects leave the update list and come back when shown: Updates resume on the next frame,
// in creation order, whichever way the object was hidden and shown.
TEST_F(LifecycleTest, UpdatesResumeInCreationOrderOnceAHiddenObjectIsShownAgain) {
    struct Case {
        const char* name;
        bool hideParent;      // hide the parent rather than the object itself
        bool showSameFrame;   // shown again before the frame runs
        bool attachHidden;    // the component is added while the object is hidden
    };
    const Case cases[] = {
        {"object hidden a frame", false, false, false},
        {"parent hidden a frame", true, false, false},
        {"hidden and shown before the frame", false, true, false},
        {"component added while hidden", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("parent");
        GameObject& first = scene.CreateObject("first", &parent);
        GameObject& last = scene.CreateObject("last");
        GameObject& hidden = c.hideParent ? parent : first;
        if (c.attachHidden) hidden.SetActive(false);
        first.AddComponent<Recorder>(journal, "first");
        last.AddComponent<Recorder>(journal, "last");
        // Components attached to a visible object start here. One attached while hidden has not
        // even had its Awake after this frame.
        Frames(1);
        if (!c.attachHidden) {
            hidden.SetActive(false);
            if (!c.showSameFrame) {
                Take();
                Frames(2);
                // Two frames give two Updates of `last` alone, which shows that the hidden object
                // is really skipped.
                EXPECT_EQ(Take(), (Journal{"last.Update", "last.Update"}));
            }
        }
        hidden.SetActive(true);
        Take();
        Frames(1);
        const Journal journalAfter = Take();
        // Only the last two entries are compared, because a component added while hidden has its
        // first Start in this frame: first.Start, first.Update, last.Update.
        const Journal updates(journalAfter.end() - 2, journalAfter.end());
        // `first` rejoins the update list after `last` but was created earlier, so it must go back
        // to its old place and not to the end.
        EXPECT_EQ(updates, (Journal{"first.Update", "last.Update"}));
        scene.Destroy(&parent);
        scene.Destroy(&last);
        // Frees this case's objects now, so that their final entries are dropped and no leftover
        // recorder writes into the next case.
        Frames(1);
        Take();
    }
}

}  // namespace
}  // namespace enginetest
