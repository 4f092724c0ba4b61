// One frame, recorded end to end: input, host callbacks, starts, updates, timed sequences, tweens,
// end-of-frame waits, then the destroy queue.
#include <gtest/gtest.h>

#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using Journal = std::vector<std::string>;

// The journal is held by reference while the coroutine is suspended, so it must outlive the
// sequence. Each wait hands control back to the frame loop, and the line after it shows in which
// pass the sequence was resumed.
engine::Routine Sequence(Journal& journal) {
    co_await engine::WaitForNextFrame();
    journal.push_back("sequence");
    co_await engine::WaitForEndOfFrame();
    journal.push_back("end of frame");
}

class FrameOrderTest : public ::testing::Test, protected TestScene {};

TEST_F(FrameOrderTest, OneFrameRunsItsPassesInTheFixedOrder) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // The pointer events below go to the screen centre, so this button has to lie under that point
    // for its listener to run.
    GameObject& buttonObject = scene.CreateObject("button", &canvas);
    buttonObject.AddComponent<engine::RectTransform>(glm::vec2(200, 100));
    buttonObject.AddComponent<engine::Image>();
    buttonObject.AddComponent<engine::Button>().AddListener([&] { journal.push_back("input"); });

    GameObject& bridge = scene.CreateObject("Bridge");
    auto& receiver = bridge.AddComponent<Recorder>(journal, "bridge");
    receiver.RegisterHostMethod("Ping", [&](const std::string& text) { journal.push_back("host " + text); });

    auto& comp = scene.CreateObject("comp").AddComponent<Recorder>(journal, "comp");
    GameObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Recorder>(journal, "victim");
    // The callback looks the victim up through a reference, and destroys it only if there is still
    // an object to get.
    const engine::ObjectRef victimRef(victim);
    // The victim is created after comp, so comp's update destroys it before its own turn. The
    // journal therefore has victim.Start but no victim.Update; OnDisable and OnDestroy follow at
    // once, while the destructor waits for the end of the frame.
    comp.onUpdate = [&](Recorder& self) {
        if (GameObject* v = victimRef.Get()) self.scene().Destroy(v);
    };
    comp.StartCoroutine(Sequence(journal));
    // A duration of zero lets the tween complete within the single frame that is recorded.
    scene.tweens().Value(comp.gameObject(), 0, 1, 0.0f, [](float) {}).OnComplete([&] {
        journal.push_back("tween");
    });
    host.Post({"Bridge", "Ping", "1"});
    const glm::vec2 centre = scene.screenSize() / 2.0f;
    // A press and a release at the same point make one click.
    scene.events().Queue({engine::PointerInput::Type::Press, centre});
    scene.events().Queue({engine::PointerInput::Type::Release, centre});
    // Drops whatever the set-up recorded, so the journal holds just the frame.
    journal.clear();

    Frames(1);
    EXPECT_EQ(journal, (Journal{"input", "host 1", "bridge.Start", "comp.Start", "victim.Start", "bridge.Update",
                                "comp.Update", "victim.OnDisable", "victim.OnDestroy", "sequence", "tween",
                                "end of frame", "victim.~"}));
}

TEST_F(FrameOrderTest, WorkQueuedDuringAFrameWaitsForTheNextOne) {
    GameObject& bridge = scene.CreateObject("Bridge");
    auto& rec = bridge.AddComponent<Recorder>(journal, "bridge");
    rec.RegisterHostMethod("Ping", [&](const std::string& text) { journal.push_back("host " + text); });
    // Runs the start pass first, so that bridge.Start does not appear in the frames compared
    // below.
    Frames(1);
    rec.onUpdate = [&](Recorder&) {
        // Limits the test to one message. In the next frame the journal already holds an update
        // and "host late", so nothing more is posted.
        if (journal.size() > 1) return;
        host.Post({"Bridge", "Ping", "late"});
    };
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"bridge.Update"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"bridge.Update", "host late", "bridge.Update"}));
}

}  // namespace
}  // namespace enginetest
