// Tweens: every kind, with delay, easing, loops, completion order, killing and destroyed targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using Journal = std::vector<std::string>;

// Loose enough for the rounding of many summed float frame times, yet far smaller than the
// differences between the expected values.
constexpr float kTol = 1e-3f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class TweenTest : public ::testing::Test, protected TestScene {
protected:
    TweenTest() : target(scene.CreateObject("target")) {}

    // A number tween on `target` whose latest value and completion land in `value` / the journal.
    Tween Number(float from, float to, float duration, const std::string& name = "n") {
        // The callbacks run after this function has returned, so the name is copied into the
        // completion while `value` and the journal are reached through the fixture. A later
        // `OnComplete` on the returned tween replaces this one.
        return scene.tweens()
            .Value(target, from, to, duration, [this](float v) { value = v; })
            .OnComplete([this, name] { journal.push_back(name + " done@" + std::to_string(scene.frameCount())); });
    }

    GameObject& target;
    // No tween in these tests produces -1, so finding it here means that the setter was not
    // called.
    float value = -1;
};

TEST_F(TweenTest, EveryKindAnimatesItsProperty) {
    struct Case {
        const char* name;
        std::function<Tween(engine::TweenManager&, GameObject&, engine::Image&)> start;
        std::function<glm::vec3(GameObject&, engine::Image&)> read;
        // Expected values after 30 and 60 frames of a one-second linear tween. The local move goes
        // from (2, 2, 2) to (10, 20, -4), so halfway is (6, 11, -1); the fill goes from 0.2 to 1,
        // so halfway is 0.6.
        glm::vec3 half, end;
    };
    auto position = [](GameObject& o, engine::Image&) { return o.localPosition; };
    const Case cases[] = {
        {"local move",
         [](auto& t, GameObject& o, engine::Image&) { return t.LocalMove(o, {10, 20, -4}, 1.0f); },
         position, {6, 11, -1}, {10, 20, -4}},
        {"local move, one axis",
         [](auto& t, GameObject& o, engine::Image&) { return t.LocalMoveAxis(o, 1, 8, 1.0f); },
         position, {2, 5, 2}, {2, 8, 2}},
        {"scale",
         [](auto& t, GameObject& o, engine::Image&) { return t.Scale(o, {3, 1, 2}, 1.0f); },
         [](GameObject& o, engine::Image&) { return o.localScale; }, {2, 1, 1.5f}, {3, 1, 2}},
        {"fill",
         [](auto& t, GameObject&, engine::Image& i) { return t.Fill(i, 1.0f, 1.0f); },
         [](GameObject&, engine::Image& i) { return glm::vec3(i.fillAmount(), 0, 0); }, {0.6f, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene t;
        GameObject& o = t.scene.CreateObject("o");
        o.localPosition = {2, 2, 2};
        auto& image = o.AddComponent<engine::Image>();
        image.SetFillAmount(0.2f);
        bool done = false;
        // Linear easing makes half the time mean half the way; with the default curve the halfway
        // values would be three quarters of the way.
        c.start(t.scene.tweens(), o, image).SetEase(Ease::Linear).OnComplete([&] { done = true; });
        t.Frames(30);
        ExpectNear(c.read(o, image), c.half);
        EXPECT_FALSE(done);
        t.Frames(30);
        ExpectNear(c.read(o, image), c.end);
        EXPECT_TRUE(done);
        EXPECT_EQ(t.scene.tweens().ActiveCount(), 0);
    }
}

// 15 of 60 frames is a quarter of the way from 10 to 20, so 12.5. The final value is compared
// exactly, because the last step must hand over the target itself and not a rounded result close
// to it.
TEST_F(TweenTest, ValueHandsEachStepToTheSetter) {
    Number(10, 20, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(value, 12.5f, kTol);
    Frames(45);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(journal, Journal{"n done@60"});
}

// Both tweens run on one object. After 30 frames x is halfway at 2 and y has arrived at -4, while
// z keeps the 7 written in between. A tween that wrote back the whole position would undo the
// other tween or the outside change.
TEST_F(TweenTest, OneAxisTweensLeaveTheOtherAxesToOthers) {
    scene.tweens().LocalMoveAxis(target, 0, 4, 1.0f).SetEase(Ease::Linear);
    scene.tweens().LocalMoveAxis(target, 1, -4, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    target.localPosition.z = 7;  // moved by other code meanwhile
    Frames(15);
    ExpectNear(target.localPosition, {2, -4, 7});
    Frames(30);
    ExpectNear(target.localPosition, {4, -4, 7});
}

// The halfway rotation shows which way was taken, since both ways end at the same place. From 0 to
// 270 degrees the short way is 90 back, so halfway is -45; from 0 to -300 it is 60 forward, so
// halfway is 30.
TEST_F(TweenTest, RotateTakesTheShortestWayToAWorldRotation) {
    struct Case {
        glm::vec3 from, to, half;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {0, 45, 0}},
        {{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},     // 20 degrees back, not 340 forward
        {{0, 0, 0}, {0, 270, 0}, {0, -45, 0}},    // a target more than 180 degrees away
        {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},
        {{0, 0, 0}, {-300, 0, 0}, {30, 0, 0}},
        {{0, 0, 30}, {0, 0, -30}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y << "," << c.to.z);
        TestScene t;
        GameObject& o = t.scene.CreateObject("o");
        o.SetLocalEulerAngles(c.from);
        t.scene.tweens().Rotate(o, c.to, 1.0f).SetEase(Ease::Linear);
        t.Frames(30);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared: it is 1 when the rotations are equal.
        EXPECT_NEAR(std::abs(glm::dot(o.rotation(), engine::EulerToQuat(c.half))), 1.0f, 1e-4f);
        t.Frames(30);
        EXPECT_NEAR(std::abs(glm::dot(o.rotation(), engine::EulerToQuat(c.to))), 1.0f, 1e-4f);
    }
}

// The target angle is in world space. Under a parent turned by 90 degrees, a world angle of 45
// needs a local one of -45, and both are checked.
TEST_F(TweenTest, RotateReachesTheWorldRotationUnderARotatedParent) {
    target.SetLocalEulerAngles({0, 90, 0});
    GameObject& child = scene.CreateObject("child", &target);
    scene.tweens().Rotate(child, {0, 45, 0}, 0.5f);
    Frames(30);
    EXPECT_NEAR(std::abs(glm::dot(child.rotation(), engine::EulerToQuat({0, 45, 0}))), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(child.localRotation, engine::EulerToQuat({0, -45, 0}))), 1.0f, 1e-4f);
}

// The delay is 30 frames and so is the tween. x is set to 4 at frame 15 and must still be 4 at
// frame 29. At frame 45 the tween is halfway from 4 to 10, which is 7; had it taken the start
// value when it was created, it would be at 5.
TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    target.localPosition = {0, 0, 0};
    bool done = false;
    scene.tweens().LocalMove(target, {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    Frames(15);
    target.localPosition.x = 4;  // moved by someone else while the tween waits
    Frames(14);
    EXPECT_EQ(target.localPosition.x, 4) << "untouched during the delay";
    Frames(16);
    EXPECT_NEAR(target.localPosition.x, 7, kTol) << "halfway from 4 to 10";
    EXPECT_FALSE(done);
    Frames(15);
    EXPECT_NEAR(target.localPosition.x, 10, kTol);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, EasingDefaultsToOutQuad) {
    struct Case {
        const char* name;
        std::optional<Ease> ease;
        float half;
    };
    // At half time t = 0.5, the out curve gives 1 - (1 - t)² = 0.75 and the in curve t² = 0.25, so
    // the sample tells the three cases apart.
    const Case cases[] = {{"default", std::nullopt, 0.75f}, {"linear", Ease::Linear, 0.5f}, {"in quad", Ease::InQuad, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene t;
        float v = -1;
        Tween tw = t.scene.tweens().Value(t.scene.CreateObject("o"), 0, 1, 1.0f, [&](float x) { v = x; });
        if (c.ease) tw.SetEase(*c.ease);
        t.Frames(30);
        EXPECT_NEAR(v, c.half, kTol);
        t.Frames(30);
        EXPECT_EQ(v, 1.0f);
    }
}

// One lap lasts 60 frames, from 0 to 10. Frame 75 is a quarter into the second lap: 7.5 on the way
// back with yoyo, 2.5 with restart. An even yoyo count ends back at 0, an odd one at 10. The late
// samples check that endless loops keep their phase: 675 is 11 laps and 15 frames, a backward lap,
// so 7.5; 1215 is 20 laps and 15 frames, a forward one, so 2.5.
TEST_F(TweenTest, LoopsPlayTheirCountThenComplete) {
    struct Sample {
        int frame;
        float value;
    };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<Sample> samples;
        int doneFrame;  // -1: never
    };
    const Case cases[] = {
        {"yoyo twice", 2, LoopType::Yoyo, {{30, 5}, {60, 10}, {75, 7.5f}, {90, 5}, {120, 0}}, 120},
        {"yoyo three times", 3, LoopType::Yoyo, {{75, 7.5f}, {135, 2.5f}, {180, 10}}, 180},
        {"restart three times", 3, LoopType::Restart, {{75, 2.5f}, {150, 5}, {180, 10}}, 180},
        {"restart forever", -1, LoopType::Restart, {{75, 2.5f}, {615, 2.5f}, {1230, 5}}, -1},
        {"yoyo forever", -1, LoopType::Yoyo, {{75, 7.5f}, {675, 7.5f}, {1215, 2.5f}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene t;
        GameObject& o = t.scene.CreateObject("o");
        int completions = 0, doneFrame = -1;
        t.scene.tweens()
            .LocalMoveAxis(o, 0, 10, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] {
                ++completions;
                doneFrame = static_cast<int>(t.scene.frameCount());
            });
        int frame = 0;
        for (const Sample& s : c.samples) {
            // Sample frames are absolute and in rising order, so only the difference to the
            // previous one is run.
            t.Frames(s.frame - frame);
            frame = s.frame;
            EXPECT_NEAR(o.localPosition.x, s.value, kTol) << "at frame " << s.frame;
        }
        // Two more seconds show that a finished tween doesn't complete a second time and that an
        // endless one is still active.
        t.Frames(120);
        EXPECT_EQ(doneFrame, c.doneFrame);
        EXPECT_EQ(completions, c.doneFrame < 0 ? 0 : 1);
        EXPECT_EQ(t.scene.tweens().ActiveCount(), c.doneFrame < 0 ? 1 : 0);
    }
}

// A lap of no length uses up no time, so an endless row of them has no end to reach. `SetLoops`
// ends the tween at once and logs one error; later frames neither apply it nor log again.
TEST_F(TweenTest, EndlessLoopOfZeroDurationIsRefused) {
    Tween t = Number(0, 1, 0.0f).SetLoops(-1, LoopType::Yoyo);
    EXPECT_FALSE(t.IsActive());
    ASSERT_EQ(Errors().size(), 1u);
    Frames(5);
    EXPECT_EQ(value, -1) << "never applied";
    EXPECT_TRUE(journal.empty()) << "never completed";
    EXPECT_EQ(Errors().size(), 1u);
}

// With a finite count, laps of no length are all done in the first frame: the end value is set and
// the completion runs once, not four times.
TEST_F(TweenTest, ZeroDurationTweenCompletesInItsFirstFrame) {
    Number(0, 3, 0.0f).SetLoops(4);
    Frames(1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(journal, Journal{"n done@1"});
}

TEST_F(TweenTest, TweensEndingInOneFrameCompleteInStartOrder) {
    // Started at different frames with durations that all end at frame 60; later ones are shorter.
    struct Start {
        int frame;
        float duration;
        const char* name;
    };
    // Each start frame plus the duration comes to 60: "c" starts at 15 and lasts 45 frames, "e"
    // starts at 45 and lasts 15. Completion order must follow the start order, not the length.
    const Start starts[] = {{0, 1.0f, "a"}, {0, 1.0f, "b"}, {15, 0.75f, "c"}, {30, 0.5f, "d"}, {45, 0.25f, "e"}, {45, 0.25f, "f"}};
    auto& rec = target.AddComponent<Recorder>(journal, "clock");
    rec.onUpdate = [&](Recorder& self) {
        // Tweens started in an update count from that frame, so its own pass doesn't use up any of
        // their time. The entries for frame 0 don't match here, because the count is already 1 in
        // the first update; they are started below.
        for (const Start& s : starts)
            if (s.frame == self.scene().frameCount()) Number(0, 1, s.duration, s.name);
    };
    for (const Start& s : starts)
        if (s.frame == 0) Number(0, 1, s.duration, s.name);
    Frames(61);
    Journal done;
    // The recorder's hooks write to the same journal, so the completion lines are picked out
    // before comparing.
    for (const auto& j : journal)
        if (j.find("done") != std::string::npos) done.push_back(j);
    EXPECT_EQ(done, (Journal{"a done@60", "b done@60", "c done@60", "d done@60", "e done@60", "f done@60"}));
}

TEST_F(TweenTest, TweenStartedInACompletionCallbackCountsFromThatFrame) {
    std::vector<std::pair<long long, float>> steps;
    // This completion replaces the one set by `Number`, so "first done@30" appears once.
    Number(0, 1, 0.5f, "first").OnComplete([&] {
        journal.push_back("first done@" + std::to_string(scene.frameCount()));
        scene.tweens()
            .Value(target, 0, 1, 0.5f, [&](float v) { steps.push_back({scene.frameCount(), v}); })
            .SetEase(Ease::Linear)
            .OnComplete([&] { journal.push_back("second done@" + std::to_string(scene.frameCount())); });
    });
    Frames(45);
    ASSERT_FALSE(steps.empty());
    // The second tween is created during the pass of frame 30 and is not advanced by it. Its first
    // step is at frame 31 with 1/30 of the way done, at frame 45 it is half done, and it completes
    // at frame 60.
    EXPECT_EQ(steps.front().first, 31) << "first updated in the next frame";
    EXPECT_NEAR(steps.front().second, 1.0f / 30, kTol);
    EXPECT_NEAR(steps.back().second, 0.5f, kTol);
    Frames(20);
    EXPECT_EQ(journal, (Journal{"first done@30", "second done@60"}));
}

// Killing by target ends the two tweens on that object and leaves the child's alone; killing by
// handle ends just one. Killed tweens leave the property where it was and don't run their
// completion. The other object stops at 7.5 because the default curve is three quarters done at
// half time.
TEST_F(TweenTest, KillingStopsWithoutCompleting) {
    GameObject& child = scene.CreateObject("child", &target);
    GameObject& other = scene.CreateObject("other");
    auto finished = [this](const char* n) { return [this, n] { journal.push_back(n); }; };
    scene.tweens().LocalMoveAxis(target, 0, 10, 1.0f).SetEase(Ease::Linear).OnComplete(finished("target x"));
    scene.tweens().Scale(target, {2, 2, 2}, 1.0f).OnComplete(finished("target scale"));
    scene.tweens().LocalMoveAxis(child, 0, 10, 1.0f).OnComplete(finished("child"));
    Tween single = scene.tweens().LocalMoveAxis(other, 0, 10, 1.0f).OnComplete(finished("other"));
    Frames(30);
    EXPECT_EQ(scene.tweens().KillTarget(target), 2);
    single.Kill();
    EXPECT_FALSE(single.IsActive());
    const glm::vec3 frozen = target.localPosition;
    Frames(60);
    EXPECT_EQ(target.localPosition, frozen);
    EXPECT_NEAR(other.localPosition.x, 7.5f, kTol) << "frozen where it was killed";
    EXPECT_EQ(journal, Journal{"child"}) << "children keep their tweens";
    // Killed tweens are no longer found under their target, so a second call has nothing to end.
    EXPECT_EQ(scene.tweens().KillTarget(target), 0);
}

// Destroying the parent also ends the tweens on its child and on the child's image, and the one
// still waiting in its delay. That last one would have needed 90 frames; 100 are run in total, so
// a tween that had survived would have completed.
TEST_F(TweenTest, DestroyedTargetsStopQuietly) {
    GameObject& child = scene.CreateObject("child", &target);
    auto& image = child.AddComponent<engine::Image>();
    auto finished = [this](const char* n) { return [this, n] { journal.push_back(n); }; };
    scene.tweens().LocalMove(target, {1, 1, 1}, 1.0f).OnComplete(finished("move"));
    scene.tweens().Rotate(child, {0, 90, 0}, 1.0f).OnComplete(finished("rotate"));
    scene.tweens().Fill(image, 0, 1.0f).OnComplete(finished("fill"));
    Number(0, 1, 1.0f, "value").SetDelay(0.5f);
    Frames(10);
    scene.Destroy(&target);
    Frames(90);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TweenTest, TweensMadeOnADestroyedObjectNeverRun) {
    auto& rec = target.AddComponent<Recorder>(journal, "t");
    // The hook starts a tween while its target is being destroyed. The tween would last 6 frames,
    // so if it ran it would leave "late done@6" and change `value` from -1.
    rec.onDestroy = [this](Recorder&) { Number(0, 1, 0.1f, "late"); };
    scene.Destroy(&target);
    Frames(30);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late done@6"), 0);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

// Hiding an object (itself or an ancestor) ends the endless loops on it at the next pass; finite
// tweens on hidden objects run to their end on the clock but are not counted as shown.
TEST_F(TweenTest, HiddenTargetsEndTheirLoopsAndDoNotCountAsShown) {
    struct Case {
        const char* name;
        int loops;
        bool hideParent;       // hide the parent instead of the target itself
        bool showAgainAtOnce;  // shown again in the same frame, before the tween pass
        bool aliveAfter;       // the tween still runs a second after hiding
        bool completed;        // its completion ran
    };
    const Case cases[] = {
        {"endless, target hidden", -1, false, false, false, false},
        {"endless, parent hidden", -1, true, false, false, false},
        {"endless, hidden and shown again before the pass", -1, false, true, true, false},
        {"finite, target hidden", 1, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("parent");
        GameObject& object = scene.CreateObject("object", &parent);
        bool done = false;
        Tween t = scene.tweens().Scale(object, glm::vec3(2), 0.5f).SetLoops(c.loops, LoopType::Yoyo).OnComplete([&] {
            done = true;
        });
        // Six frames are a fifth of the first lap, so the tween is running and not yet complete
        // when its target is hidden.
        Frames(6);
        EXPECT_EQ(scene.tweens().ShownCount(), 1);
        GameObject& hidden = c.hideParent ? parent : object;
        hidden.SetActive(false);
        // No frame has run since the hiding: the shown count follows the current state of the
        // object, while ending a loop waits for the tween pass.
        EXPECT_EQ(scene.tweens().ShownCount(), 0) << "a tween on a hidden object changes nothing on screen";
        // The pass sees only the state at the time it runs, so an object hidden and shown between
        // two passes keeps its endless loop.
        if (c.showAgainAtOnce) hidden.SetActive(true);
        // The finite tween needs 24 more frames, so within these 60 it completes although its
        // target stays hidden.
        Frames(60);
        EXPECT_EQ(t.IsActive(), c.aliveAfter);
        EXPECT_EQ(done, c.completed);
        // All cases share the fixture's scene, so the loop that survived and the objects are
        // removed before the next case counts tweens again. In the other cases the tween has
        // already ended and this changes nothing.
        t.Kill();
        scene.Destroy(&parent);
        Frames(1);
        EXPECT_EQ(scene.tweens().ActiveCount(), 0);
    }
}

}  // namespace
}  // namespace enginetest
