// Host callbacks reach scene objects by name, in the frame's host-callback pass, and only where a
// component registered the method; everything else is dropped with one error line.
#include <gtest/gtest.h>

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using Journal = std::vector<std::string>;

// Checks how callbacks posted by the host reach components. Receiver creates a named object and
// registers a handler that journals what it was given; a test then posts an object name, a method
// name and a text. Deliver runs one frame, in which the queued callbacks are handed out, and
// returns only the handlers' entries. Calls that reach no handler show up as error lines, which
// Errors() returns.
class HostCallbackTest : public ::testing::Test, protected TestScene {
protected:
    // An object `name` whose component answers `method` by writing "<tag>:<method>(<text>)".
    Recorder& Receiver(const std::string& name, const std::string& tag, const std::string& method,
                       GameObject* parent = nullptr) {
        auto& rec = scene.CreateObject(name, parent).AddComponent<Recorder>(journal, tag);
        // The tag and method are captured by value because the handler runs in a later frame, long
        // after this function's arguments are gone.
        rec.RegisterHostMethod(method, [this, tag, method](const std::string& text) {
            journal.push_back(tag + ":" + method + "(" + text + ")");
        });
        return rec;
    }
    Journal Deliver() {
        // Removes the Awake and OnEnable entries from the setup, as well as entries from an
        // earlier delivery.
        journal.clear();
        Frames(1);
        Journal calls;
        // Handler entries hold a colon, as in "bridge:OnReward(1)", while hook entries use a dot,
        // as in "bridge.Update". The colon is therefore enough to separate them, and tags must not
        // contain one.
        for (const auto& j : journal)
            if (j.find(':') != std::string::npos) calls.push_back(j);
        return calls;
    }
};

TEST_F(HostCallbackTest, DeliveredInTheNextFrameInPostingOrder) {
    Receiver("Bridge", "bridge", "OnReward");
    host.Post({"Bridge", "OnReward", "1"});
    host.Post({"Bridge", "OnReward", "2"});
    // The two entries are the recorder's Awake and OnEnable, written when it was attached.
    EXPECT_EQ(journal.size(), 2u) << "nothing delivered before the frame";
    EXPECT_EQ(Deliver(), (Journal{"bridge:OnReward(1)", "bridge:OnReward(2)"}));
    // A second frame delivers nothing, so a callback leaves the queue once it has been handed out.
    EXPECT_EQ(Deliver(), Journal{});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HostCallbackTest, GoesToTheActiveObjectWithThatName) {
    Recorder& hidden = Receiver("Bridge", "hidden", "OnReward");
    hidden.gameObject().SetActive(false);
    GameObject& parentOff = scene.CreateObject("off");
    Receiver("Bridge", "underHidden", "OnReward", &parentOff);
    // The object below keeps its own active flag, so a lookup that tested only that flag would
    // choose it wrongly.
    parentOff.SetActive(false);
    // Created last, so that a lookup by name which took the first match would find one of the
    // hidden objects instead.
    Receiver("Bridge", "live", "OnReward");
    host.Post({"Bridge", "OnReward", "x"});
    EXPECT_EQ(Deliver(), (Journal{"live:OnReward(x)"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HostCallbackTest, EveryComponentThatRegisteredTheMethodHearsIt) {
    Recorder& first = Receiver("Bridge", "first", "OnReward");
    auto& second = first.gameObject().AddComponent<Recorder>(journal, "second");
    second.RegisterHostMethod("OnReward", [this](const std::string& t) { journal.push_back("second:" + t); });
    host.Post({"Bridge", "OnReward", "y"});
    // Both components sit on one object and are called in the order they were added.
    EXPECT_EQ(Deliver(), (Journal{"first:OnReward(y)", "second:y"}));
}

TEST_F(HostCallbackTest, UndeliverableCallbacksAreDroppedWithOneErrorEach) {
    struct Case {
        const char* name;
        engine::HostCallback callback;
    };
    const Case cases[] = {
        {"no such object", {"Nobody", "OnReward", "1"}},
        {"object inactive", {"Sleeper", "OnReward", "1"}},
        {"method not registered", {"Bridge", "OnOther", "1"}},
        {"method only on a child", {"Parent", "OnReward", "1"}},
        {"method name is case sensitive", {"Bridge", "onreward", "1"}},
    };
    Receiver("Bridge", "bridge", "OnReward");
    Receiver("Sleeper", "sleeper", "OnReward").gameObject().SetActive(false);
    GameObject& parent = scene.CreateObject("Parent");
    // The handler sits one level below the object named in the callback. Delivery must not search
    // children for it.
    Receiver("Child", "child", "OnReward", &parent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the captured log so that each case counts only its own error.
        lines.clear();
        host.Post(c.callback);
        EXPECT_EQ(Deliver(), Journal{});
        // Must stop on failure, because the next check indexes the first error.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(c.callback.method), std::string::npos) << Errors()[0];
    }
}

TEST_F(HostCallbackTest, ADroppedCallbackDoesNotHoldUpTheRest) {
    Receiver("Bridge", "bridge", "OnReward");
    host.Post({"Nobody", "OnReward", "1"});
    host.Post({"Bridge", "OnReward", "2"});
    EXPECT_EQ(Deliver(), (Journal{"bridge:OnReward(2)"}));
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(HostCallbackTest, AHandlerMayDestroyItsObject) {
    Recorder& rec = Receiver("Bridge", "bridge", "OnClose");
    // Registering the same name again replaces the handler set by Receiver. If both were kept,
    // "bridge:OnClose()" would also be in the result.
    rec.RegisterHostMethod("OnClose", [this, &rec](const std::string&) {
        journal.push_back("bridge:closing");
        rec.scene().Destroy(&rec.gameObject());
    });
    host.Post({"Bridge", "OnClose", ""});
    // Both callbacks are queued before the frame, so the second is looked up in the same pass,
    // after the first has destroyed the object. Its memory is still held then, but the lookup must
    // treat it as gone.
    host.Post({"Bridge", "OnClose", ""});
    EXPECT_EQ(Deliver(), (Journal{"bridge:closing"}));
    EXPECT_EQ(Errors().size(), 1u) << "the second finds no object";
}

}  // namespace
}  // namespace enginetest
