// Timed sequences: coroutines started on a component, resumed by the scene's frame passes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Routine.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Routine;
using engine::Scene;
using Journal = std::vector<std::string>;

// Writes "<what> freed" when the sequence frame holding it is destroyed.
struct Guard {
    // The destructor writes through this pointer, so the journal has to outlive the sequence frame
    // that holds the guard.
    Journal* journal;
    std::string what;
    ~Guard() { journal->push_back(what + " freed"); }
};

// `resumedAt` is a reference kept in the sequence frame, so the caller's variable must outlive the
// sequence. It keeps its old value until the wait is over, which lets a caller tell "not resumed
// yet" from a frame number.
Routine WaitAndRecordFrame(Scene& scene, double seconds, long long& resumedAt) {
    co_await engine::WaitForSeconds(seconds);
    resumedAt = scene.frameCount();
}

// The guard is the first local, so "locals freed" appears in the journal however the sequence
// ends: after "step 2" when it runs out, or without "step 2" when its frame is destroyed during
// the wait.
Routine TwoSteps(Journal& journal, double seconds) {
    Guard guard{&journal, "locals"};
    journal.push_back("step 1");
    co_await engine::WaitForSeconds(seconds);
    journal.push_back("step 2");
}

class RoutineTest : public ::testing::Test, protected TestScene {
protected:
    // Adding the component already runs hooks that write to the journal, so it is cleared here and
    // each test begins with an empty one. `Start` has not run yet at that point, which is why
    // expected journals that tick frames begin with "owner.Start".
    RoutineTest() : owner(scene.CreateObject("owner").AddComponent<Recorder>(journal, "owner")) { journal.clear(); }
    Recorder& owner;
};

// No frame is ticked here, so "step 1" can only come from `StartCoroutine` itself. The sequence
// then sits at its wait and counts as running.
TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    owner.StartCoroutine(TwoSteps(journal, 1.0));
    EXPECT_EQ(journal, (Journal{"step 1"}));
    EXPECT_EQ(scene.coroutines().RunningCount(), 1);
}

TEST_F(RoutineTest, SequenceWithoutWaitsEndsInsideTheStartingCall) {
    // The journal is passed as a parameter, not captured. Parameters are copied or bound into the
    // coroutine frame, while captures stay in the lambda object and would dangle if that object
    // went before the sequence resumed.
    auto once = [](Journal& j) -> Routine {
        Guard guard{&j, "locals"};
        j.push_back("only step");
        co_return;
    };
    owner.StartCoroutine(once(journal));
    EXPECT_EQ(journal, (Journal{"only step", "locals freed"}));
    EXPECT_EQ(scene.coroutines().RunningCount(), 0);
}

TEST(RoutineWaitTest, WaitForSecondsResumesOnTheFirstFrameAtLeastThatLate) {
    struct Case {
        int fps;
        double seconds;
        int startFrame;  // 0: before the first frame; else inside that frame's update
        long long resumeFrame;
    };
    const Case cases[] = {
        {60, 0.1, 0, 6},   {60, 0.5, 0, 30},   {30, 0.1, 0, 3},   {30, 0.5, 0, 15},  {60, 0.1, 10, 16},
        {60, 0.5, 7, 37},  {30, 0.1, 4, 7},    {60, 0.11, 0, 7},  {60, 1.0 / 60, 0, 1}, {30, 0.01, 2, 3},
        {60, 2.0, 90, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.seconds << " s from frame " << c.startFrame);
        TestScene t;
        auto& rec = t.scene.CreateObject("o").AddComponent<Recorder>(t.journal, "o");
        // -1 means the sequence has not resumed; the loop below stops as soon as a real frame
        // number replaces it.
        long long resumedAt = -1;
        if (c.startFrame == 0) rec.StartCoroutine(WaitAndRecordFrame(t.scene, c.seconds, resumedAt));
        // The frame count is already 1 in the first update, so a case with start frame 0 does not
        // start a second sequence here.
        rec.onUpdate = [&](Recorder& self) {
            if (self.scene().frameCount() == c.startFrame)
                self.StartCoroutine(WaitAndRecordFrame(t.scene, c.seconds, resumedAt));
        };
        // Two frames beyond the expected one are allowed, so a late resume is reported with its
        // actual frame, and a sequence that does not resume at all leaves -1 instead of looping
        // on.
        for (int frame = 1; frame <= c.resumeFrame + 2 && resumedAt < 0; ++frame) t.scene.Tick(1.0 / c.fps);
        EXPECT_EQ(resumedAt, c.resumeFrame);
    }
}

// The tween lasts two frames and the sequence starts in the update of frame 2, so both have
// something to do in that frame. The journal shows the order within it: update, tween completion,
// end-of-frame waits. The sequence's three rounds then fall on frames 2, 3 and 4, and frame 5 has
// only its update.
TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheTweensOfTheSameFrame) {
    auto perFrame = [](Journal& j, Scene& s) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await engine::WaitForEndOfFrame();
            j.push_back("end of frame " + std::to_string(s.frameCount()));
        }
    };
    owner.onUpdate = [&](Recorder& self) {
        if (self.scene().frameCount() == 2) self.StartCoroutine(perFrame(journal, self.scene()));
    };
    scene.tweens().Value(owner.gameObject(), 0, 1, 2.0f / 60, [](float) {}).OnComplete([&] {
        journal.push_back("tween done");
    });
    Frames(5);
    EXPECT_EQ(journal, (Journal{"owner.Start", "owner.Update", "owner.Update", "tween done", "end of frame 2",
                                "owner.Update", "end of frame 3", "owner.Update", "end of frame 4",
                                "owner.Update"}));
}

// Started in the update of frame 1, the sequence is not resumed by the pass that follows in that
// same frame. It resumes in frames 2 and 3, after the owner's update each time, and frame 4 shows
// only the update.
TEST_F(RoutineTest, NextFrameWaitResumesInTheNextFramesSequencePass) {
    auto nextFrames = [](Journal& j, Scene& s) -> Routine {
        co_await engine::WaitForNextFrame();
        j.push_back("resumed " + std::to_string(s.frameCount()));
        co_await engine::WaitForNextFrame();
        j.push_back("resumed " + std::to_string(s.frameCount()));
    };
    owner.onUpdate = [&](Recorder& self) {
        if (self.scene().frameCount() == 1) self.StartCoroutine(nextFrames(journal, self.scene()));
    };
    Frames(4);
    EXPECT_EQ(journal, (Journal{"owner.Start", "owner.Update", "owner.Update", "resumed 2", "owner.Update",
                                "resumed 3", "owner.Update"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsSequences) {
    struct Case {
        const char* name;
        bool destroy;
        bool viaParent;
    };
    for (const Case& c : {Case{"deactivate", false, false}, Case{"deactivate parent", false, true},
                          Case{"destroy", true, false}, Case{"destroy parent", true, true}}) {
        SCOPED_TRACE(c.name);
        TestScene t;
        GameObject& parent = t.scene.CreateObject("parent");
        GameObject& o = t.scene.CreateObject("o", &parent);
        auto& rec = o.AddComponent<Recorder>(t.journal, "o");
        auto& bystander = t.scene.CreateObject("bystander").AddComponent<Recorder>(t.journal, "b");
        rec.StartCoroutine(TwoSteps(t.journal, 0.5));
        // The bystander runs the same sequence on an unrelated object, so the counts below show
        // that ending one owner's sequences leaves those of others running.
        bystander.StartCoroutine(TwoSteps(t.journal, 0.5));
        // Ten frames are a third of the 30-frame wait, so both sequences are suspended when the
        // owner is switched off.
        t.Frames(10);
        t.journal.clear();

        GameObject& switched = c.viaParent ? parent : o;
        if (c.destroy) t.scene.Destroy(&switched);
        else switched.SetActive(false);
        ASSERT_FALSE(t.journal.empty());
        EXPECT_EQ(t.journal.front(), "locals freed") << "the frame goes at once, before the hooks";
        EXPECT_EQ(t.scene.coroutines().RunningCount(), 1);
        // Showing the object again must not revive the sequence that ended with the hiding. A
        // destroyed object is not touched again.
        if (!c.destroy) switched.SetActive(true);
        t.journal.clear();
        // 60 frames are well past the 20 that remained of the wait, so a sequence that had
        // survived would have written "step 2" by now.
        t.Frames(60);
        EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), "step 2"), 1) << "only the bystander's";
        EXPECT_EQ(t.scene.coroutines().RunningCount(), 0);
    }
}

TEST_F(RoutineTest, AwakeThatStartsASequenceAndHidesItsObjectEndsTheSequence) {
    GameObject& o = scene.CreateObject("o");
    // The object is hidden before the component is added, which holds `Awake` back until the first
    // activation. That leaves time to set `onAwake`.
    o.SetActive(false);
    auto& rec = o.AddComponent<Recorder>(journal, "o");
    rec.onAwake = [this](Recorder& self) {
        self.StartCoroutine(TwoSteps(journal, 0.1));
        self.gameObject().SetActive(false);
    };
    o.SetActive(true);
    // Neither "o.OnEnable" nor "o.OnDisable" appears: the object was hidden again during `Awake`,
    // before the component was enabled. The sequence still ends with that hiding.
    EXPECT_EQ(journal, (Journal{"o.Awake", "step 1", "locals freed"}));
    o.SetActive(true);
    Frames(30);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step 2"), 0);
}

TEST_F(RoutineTest, SequenceMayDestroyItsOwnObject) {
    auto selfDestruct = [](Journal& j, Recorder& self, double wait) -> Routine {
        Guard guard{&j, "locals"};
        if (wait > 0) co_await engine::WaitForSeconds(wait);
        self.scene().Destroy(&self.gameObject());
        // The rest of this step still runs: the object is marked, not yet freed.
        j.push_back(self.tag() + " after destroy");
        co_await engine::WaitForSeconds(0.1);
        j.push_back("never");
    };
    // With 0.0 the sequence skips its first wait and destroys its object inside `StartCoroutine`;
    // with 0.2 it does so when the scene resumes it, in the middle of a pass.
    for (double wait : {0.0, 0.2}) {
        SCOPED_TRACE(wait);
        TestScene t;
        auto& rec = t.scene.CreateObject("o").AddComponent<Recorder>(t.journal, "o");
        rec.StartCoroutine(selfDestruct(t.journal, rec, wait));
        t.Frames(30);
        EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), "never"), 0);
        EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), "locals freed"), 1);
        auto after = std::find(t.journal.begin(), t.journal.end(), "o after destroy");
        auto freed = std::find(t.journal.begin(), t.journal.end(), "o.~");
        // This also fails if the line after the destroy is missing, because `after` is then the
        // end iterator. The next check covers a missing destructor line.
        EXPECT_LT(after, freed);
        EXPECT_NE(freed, t.journal.end());
        EXPECT_EQ(t.scene.coroutines().RunningCount(), 0);
    }
}

// The first wait began before any frame, so it ends in frame 1. "locals freed" follows "rest of
// step" and comes before the second update, so the sequence is dropped at its next wait in the
// same pass and not a frame later.
TEST_F(RoutineTest, StopAllCoroutinesInsideAStepEndsItAfterThatStep) {
    auto stopper = [](Journal& j, Recorder& self) -> Routine {
        Guard guard{&j, "locals"};
        co_await engine::WaitForNextFrame();
        self.StopAllCoroutines();
        j.push_back("rest of step");
        co_await engine::WaitForNextFrame();
        j.push_back("never");
    };
    owner.StartCoroutine(stopper(journal, owner));
    journal.clear();
    Frames(3);
    EXPECT_EQ(journal, (Journal{"owner.Start", "owner.Update", "rest of step", "locals freed", "owner.Update",
                                "owner.Update"}));
}

TEST_F(RoutineTest, SequenceStartedInsideAnothersStep) {
    auto inner = [](Journal& j, Scene& s) -> Routine {
        j.push_back("inner first step " + std::to_string(s.frameCount()));
        co_await engine::WaitForSeconds(0);
        j.push_back("inner resumed " + std::to_string(s.frameCount()));
    };
    // `inner` is used after a wait, through the capture held in this lambda object. Both lambdas
    // therefore have to live until the frames below have run.
    auto outer = [&inner](Journal& j, Recorder& self) -> Routine {
        co_await engine::WaitForNextFrame();
        j.push_back("outer before");
        self.StartCoroutine(inner(j, self.scene()));
        j.push_back("outer after");
        co_await engine::WaitForNextFrame();
        j.push_back("outer resumed " + std::to_string(self.scene().frameCount()));
    };
    // Started before the first frame, the outer sequence takes its second step in frame 1 and its
    // third in frame 2. There it is resumed ahead of the inner one, which started later.
    owner.StartCoroutine(outer(journal, owner));
    journal.clear();
    Frames(3);
    // The inner sequence's first step runs inside the outer step; it was started during the pass, so
    // even a zero wait resumes it only in the next one.
    EXPECT_EQ(journal, (Journal{"owner.Start", "owner.Update", "outer before", "inner first step 1", "outer after",
                                "owner.Update", "outer resumed 2", "inner resumed 2", "owner.Update"}));
}

TEST_F(RoutineTest, SequenceLocalsMayDestroyOtherObjectsWhenFreed) {
    // A local cleaning up after itself (destroying an effect it spawned) runs while the scheduler frees
    // frames; the effect's own running sequence must end cleanly too.
    struct DestroyOnExit {
        engine::ObjectRef target;
        ~DestroyOnExit() {
            // The reference gives null once its target is gone, so an effect that was destroyed
            // earlier is left alone.
            if (GameObject* o = target.Get()) o->scene().Destroy(o);
        }
    };
    GameObject& effect = scene.CreateObject("effect");
    auto& effectRec = effect.AddComponent<Recorder>(journal, "effect");
    effectRec.StartCoroutine(TwoSteps(journal, 5.0));
    auto spawner = [](engine::ObjectRef target) -> Routine {
        DestroyOnExit cleanup{target};
        co_await engine::WaitForSeconds(10.0);
    };
    owner.StartCoroutine(spawner(engine::ObjectRef(effect)));
    GameObject& third = scene.CreateObject("third");
    third.AddComponent<Recorder>(journal, "third").StartCoroutine(TwoSteps(journal, 5.0));
    journal.clear();

    // Hiding the owner frees the spawner's frame, whose local destroys the effect, which in turn
    // frees the effect's own sequence frame. All of this happens inside this one call. The spawner
    // holds no guard, so the single "locals freed" is the effect's.
    owner.gameObject().SetActive(false);
    EXPECT_TRUE(engine::ObjectRef(effect).IsNone());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "locals freed"), 1) << "the effect's sequence";
    EXPECT_EQ(scene.coroutines().RunningCount(), 1) << "the third object's sequence is untouched";
    // 400 frames at 60 fps are about 6.7 s, past the 5 s waits, so the one "step 2" belongs to the
    // third object.
    Frames(400);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "step 2"), 1);
}

TEST_F(RoutineTest, SequencesCannotStartOnAnInactiveOrDestroyedOwner) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case& c : {Case{"from OnDisable", false}, Case{"from OnDestroy", true}}) {
        SCOPED_TRACE(c.name);
        TestScene t;
        auto& rec = t.scene.CreateObject("o").AddComponent<Recorder>(t.journal, "o");
        // Calling `TwoSteps` only creates the sequence; its body waits for `StartCoroutine` to run
        // it. A refused start therefore leaves not even "step 1" in the journal, just one error in
        // the log.
        Recorder::Action startOne = [&t](Recorder& self) { self.StartCoroutine(TwoSteps(t.journal, 0.1)); };
        (c.destroy ? rec.onDestroy : rec.onDisable) = startOne;
        if (c.destroy) t.scene.Destroy(&rec.gameObject());
        else rec.gameObject().SetActive(false);
        t.Frames(30);
        EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), "step 1"), 0);
        EXPECT_EQ(std::count(t.journal.begin(), t.journal.end(), "step 2"), 0);
        EXPECT_EQ(t.scene.coroutines().RunningCount(), 0);
        EXPECT_EQ(t.Errors().size(), 1u);
    }
}

}  // namespace
}  // namespace enginetest
