// The developer screens against Java stand-ins of the activity, the diagnostic class and the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/bridge/HostMessages.h"
#include "game/diagnostics/AndroidInterface.h"
#include "game/diagnostics/test.h"
#include "game/scene/GameSession.h"
#include "platform/android/jni/GameMessagesNative.h"
#include "platform/files/FolderFiles.h"
#include "platform/android/jni/JniBridge.h"
#include "platform/android/tests/TestJvm.h"

namespace {

using platform::jni::GameMessagesNative;

constexpr const char* kHost = game::host::kHostClass;
constexpr const char* kActivity = "org.ringpour.standin.StandInActivity";
constexpr const char* kDiagnostic = "com.tarvel.zentra.Zentra2Android";

class DiagnosticsOnJvmTest : public ::testing::Test {
protected:
    DiagnosticsOnJvmTest() : bridge_(androidtest::TestJvm(), log_), session_(Options(), log_) {
        // Added after bridge_ and session_ are constructed, so lines_ starts with what is logged
        // from here on.
        log_.AddSink([this](const engine::LogLine& line) { lines_.push_back(line.text); });
        bridge_.CallStatic(kActivity, "install", {"true"});
        bridge_.CallStatic(kDiagnostic, "setSilent", {"false"});
        // The queue has to be routed before the screens start, so that an answer finds this
        // session.
        GameMessagesNative::Route(&session_.hostCallbacks());
        EXPECT_TRUE(session_.StartDiagnostics());
        // Drops what starting the session sent, so a test sees just its own messages.
        Host();
    }
    ~DiagnosticsOnJvmTest() override {
        session_.Stop();
        GameMessagesNative::Route(nullptr);
        bridge_.CallStatic(kActivity, "install", {"false"});
    }

    game::GameSession::Options Options() {
        game::GameSession::Options o;
        o.files = &files_;
        o.store = &store_;
        o.bridge = &bridge_;
        return o;
    }
    std::vector<std::string> Host() {
        auto lines = androidtest::Lines(bridge_.CallStaticText(kHost, "drain", {}).value_or(""));
        lines.erase(lines.begin());  // the number of host objects made
        return lines;
    }
    std::string Activity() { return bridge_.CallStaticText(kActivity, "drain", {}).value_or("no answer"); }
    // Throws instead of returning null, so a missing object or component ends the test with its
    // name rather than a crash.
    template <class T>
    T& Component(const char* object) {
        engine::GameObject* found = session_.scene().FindActive(object);
        if (!found || !found->GetComponent<T>()) throw std::runtime_error(std::string("no ") + object);
        return *found->GetComponent<T>();
    }
    std::string Label() { return Component<game::AndroidInterface>("AndroidInterface").text2.Get()->text; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_.Tick(1.0 / 60);
    }

    // The order of these members matters: session_ is last because Options() hands it pointers to
    // files_, store_ and bridge_, and so it is also destroyed first.
    engine::Log log_;
    std::vector<std::string> lines_;
    platform::FolderFiles files_{RINGPOUR_ASSET_DIR};
    engine::MemoryStore store_;
    platform::jni::JniBridge bridge_;
    game::GameSession session_;
};

TEST_F(DiagnosticsOnJvmTest, ActivityButtonsCallTheActivityAndItsAnswerShowsTheDiagnosticClassRet) {
    struct Case {
        bool silent;
        const char* label;
    };
    // Both cases run in the same session, so the second has to replace the label left by the
    // first.
    for (const Case c : {Case{false, "7"}, Case{true, game::AndroidInterface::kNoAnswer}}) {
        SCOPED_TRACE(c.label);
        bridge_.CallStatic(kDiagnostic, "setSilent", {c.silent ? "true" : "false"});
        auto& diagnostics = Component<game::AndroidInterface>("AndroidInterface");
        diagnostics.PressActivityTest();
        EXPECT_EQ(Activity(), "test(啊 这)");
        diagnostics.PressActivityTest2();  // the stand-in calls test2 back from another thread
        EXPECT_EQ(Activity(), "test2(res)");
        // The answer waits in the callback queue until a tick delivers it, so the label is read
        // after one frame.
        Frames(1);
        EXPECT_EQ(Label(), c.label);
    }
}

TEST_F(DiagnosticsOnJvmTest, BackKeyReachesTheHostWithoutArgumentAndInterstitialFollowsTwoSecondsLater) {
    // The text names the object, the method and, after the last comma, an empty argument.
    bridge_.CallStatic(kHost, "answerFromThread", {"test,onBackPressed,"});
    Frames(1);
    EXPECT_EQ(Host(), std::vector<std::string>{"onBackPressed()"});

    Component<game::test>("test").OnClick();
    EXPECT_EQ(Host(), std::vector<std::string>{"initInterstitial(test)"});
    // 110 frames of 1/60 s are about 1.83 s, just short of the two seconds; the 15 after them
    // bring it to about 2.08 s.
    Frames(110);
    EXPECT_EQ(Host(), std::vector<std::string>{});
    Frames(15);
    EXPECT_EQ(Host(), std::vector<std::string>{"showInterstitial()"});
    for (const std::string& line : lines_) EXPECT_EQ(line.find("JNI:"), std::string::npos) << line;
}

}  // namespace
