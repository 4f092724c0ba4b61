// The JNI bridge against a real JVM and Java stand-ins with the host's class names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/HostChannel.h"
#include "engine/scene/Component.h"
#include "game/bridge/HostMessages.h"
#include "platform/android/jni/GameMessagesNative.h"
#include "platform/android/jni/JniBridge.h"
#include "platform/android/tests/TestJvm.h"
#include "tests/engine/scene/TestScene.h"

namespace {

using platform::jni::GameMessagesNative;
using platform::jni::JniBridge;

constexpr const char* kHost = game::host::kHostClass;
// Reached in two ways: install and drain are static calls on the class, while test is called on
// the activity that install made current.
constexpr const char* kActivity = "org.ringpour.standin.StandInActivity";

class JniBridgeTest : public ::testing::Test {
protected:
    JniBridgeTest() : bridge_(androidtest::TestJvm(), log_), channel_(bridge_, kHost) {
        log_.AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors_.push_back(line.text);
        });
        GameMessagesNative::Route(&answers_);
        Drain();
    }
    ~JniBridgeTest() override {
        // Answers still under way are waited for while the route is valid. The route is then taken
        // away before answers_ is destroyed, since it holds that queue's address.
        bridge_.CallStatic(kHost, "awaitAnswers", {""});
        GameMessagesNative::Route(nullptr);
        answers_.TakeAll();
    }

    // What the host stand-in received since the last drain; the first entry is the number of host
    // objects made.
    std::vector<std::string> Drain() {
        // Reading also empties the record, so two drains in a row never report the same message
        // twice. A failed call becomes the single line "no answer", which then fails the caller's
        // comparison.
        return androidtest::Lines(bridge_.CallStaticText(kHost, "drain", {}).value_or("no answer"));
    }

    engine::Log log_;
    std::vector<std::string> errors_;
    engine::HostCallbackQueue answers_;
    JniBridge bridge_;
    engine::HostChannel channel_;
};

TEST_F(JniBridgeTest, EveryMessageReachesItsStaticMethodWithItsArgumentThroughANewHostObject) {
    struct Case {
        const char* message;
        std::optional<std::string> argument;
        const char* received;
    };
    // Each argument is one string whatever commas it holds: "12,0" arrives as a single text. A
    // missing argument and an empty one look alike in the record, both as "()".
    const Case cases[] = {
        {"openGame", "", "openGame()"},
        {"levelStart", "7", "levelStart(7)"},
        {"levelComplete", "12,0", "levelComplete(12,0)"},
        {"initInterstitial", "GameManager", "initInterstitial(GameManager)"},
        {"showInterstitial", "", "showInterstitial()"},
        {"initVideo", "GamePanel", "initVideo(GamePanel)"},
        {"showVideo", "VictoryPanel", "showVideo(VictoryPanel)"},
        {"GAReport", "skip", "GAReport(skip)"},
        {"showRating", "", "showRating()"},
        {"Vibrate", "30", "Vibrate(30)"},
        {"setSP", "IsShanke,true", "setSP(IsShanke,true)"},
        {"onBackPressed", std::nullopt, "onBackPressed()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        channel_.Send(c.message, c.argument);
        // The leading "1" shows that this one Send made exactly one host object, because the
        // previous round's drain reset the count.
        EXPECT_EQ(Drain(), (std::vector<std::string>{"1", c.received}));
    }
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(JniBridgeTest, QueriesReturnTheJavaStringTextIntact) {
    struct Case {
        const char* before;  // a setSP sent first, or null
        const char* method;
        std::string argument;
        std::optional<std::string> reply;
    };
    // The order of the first three rows matters, as each setSP changes what later getSP calls
    // read: storing "IsAudio,false" makes the reply "true", and storing "IsAudio,true" makes it
    // "false". The echo rows hold text on which standard UTF-8 and JNI's modified UTF-8 differ,
    // such as a zero byte or a character of four bytes. The zero byte row gives its length, 3,
    // because a plain literal would end at "a".
    const Case cases[] = {
        {nullptr, "getSP", "IsAudio,false", "false"},
        {"IsAudio,false", "getSP", "IsAudio,false", "true"},
        {"IsAudio,true", "getSP", "IsAudio,false", "false"},
        {nullptr, "echo", "啊 这", "啊 这"},
        {nullptr, "echo", "ring \xF0\x9F\x92\x8D pour", "ring \xF0\x9F\x92\x8D pour"},  // outside the basic plane
        {nullptr, "echo", std::string("a\0b", 3), std::string("a\0b", 3)},
        {nullptr, "echo", "", ""},
        {nullptr, "echo", "bad \xFF byte", "bad \xEF\xBF\xBD byte"},  // malformed input becomes U+FFFD
        {nullptr, "answerNull", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.argument);
        if (c.before) channel_.Send("setSP", std::string(c.before));
        // A Java null has to come back as no value, distinct from the empty string that the echo
        // of "" returns.
        EXPECT_EQ(bridge_.CallStaticText(kHost, c.method, {c.argument}), c.reply);
    }
    // The game's query form: a new host object, the static method, its String; null reads as empty.
    Drain();
    EXPECT_EQ(channel_.Query("getSP", "IsShanke,false"), "false");
    EXPECT_EQ(Drain(), (std::vector<std::string>{"1", "getSP(IsShanke,false)"}));
    EXPECT_EQ(channel_.Query("answerNull", "x"), "");
    // A null reply is not a failure: both answerNull calls leave the error record empty.
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

// Records the host calls it receives and the thread they run on.
class Receiver : public engine::Component {
public:
    // Both pointers are set after AddComponent returns, so Awake must not read them. Only the
    // callback does, once an answer is delivered.
    std::vector<std::string>* journal = nullptr;
    std::vector<std::thread::id>* threads = nullptr;
    void Awake() override {
        RegisterHostMethod("VideoCallback", [this](const std::string& status) {
            journal->push_back(gameObject().name() + ":" + status);
            threads->push_back(std::this_thread::get_id());
        });
    }
};

TEST_F(JniBridgeTest, AnswersFromAJavaThreadReachTheActiveObjectOnTheGameThreadAtTheNextFrame) {
    enginetest::TestScene ts;
    // Answers go to the scene's own queue for this test, because its frames are what deliver them.
    GameMessagesNative::Route(&ts.host);
    std::vector<std::string> journal;
    std::vector<std::thread::id> threads;
    auto receiver = [&](const char* name, bool active) {
        engine::GameObject& object = ts.scene.CreateObject(name);
        object.SetActive(active);
        auto& r = object.AddComponent<Receiver>();
        r.journal = &journal;
        r.threads = &threads;
    };
    receiver("Hidden", false);
    receiver("GamePanel", true);
    receiver("ShopItem", true);
    // A frame passes before any answer is sent, so the deliveries checked below can only come from
    // the second one.
    ts.Frames(1);

    channel_.Send("showVideo", std::string("GamePanel"));  // answered "suss" from an ad thread
    bridge_.CallStatic(kHost, "answerFromThread", {"Hidden,VideoCallback,suss"});
    bridge_.CallStatic(kHost, "answerFromThread", {"ShopItem,NoSuchCallback,x"});
    // By now all three answers have been posted, so an empty journal proves that posting alone
    // runs no callback.
    bridge_.CallStatic(kHost, "awaitAnswers", {""});
    EXPECT_TRUE(journal.empty()) << "delivered before the frame";

    ts.Frames(1);
    // Of the three answers only GamePanel's gets through. Hidden has the callback but is inactive,
    // and ShopItem is active but registered no NoSuchCallback.
    EXPECT_EQ(journal, std::vector<std::string>{"GamePanel:suss"});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(ts.Errors().size(), 2u) << "the inactive object and the missing method are each logged";
    // The scene and its queue are destroyed when this test body ends, before the fixture's
    // destructor runs, so the route must leave them first.
    GameMessagesNative::Route(&answers_);
}

TEST_F(JniBridgeTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    // The count is taken before the thread exists and compared after its join, when its exit and
    // the detach that belongs to it are over.
    const std::string threadsBefore = bridge_.CallStaticText(kHost, "threadCount", {""}).value_or("?");
    std::optional<std::string> reply;
    std::thread native([&] {
        channel_.Send("levelStart", std::string("9"));
        reply = bridge_.CallStaticText(kHost, "echo", {"from a native thread"});
    });
    // The join also makes reply readable here, since the other thread wrote it.
    native.join();
    EXPECT_EQ(reply, "from a native thread");
    // The echo call leaves no trace in this record: a direct static call makes no host object,
    // unlike the Send before it.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"1", "levelStart(9)"}));
    EXPECT_EQ(bridge_.CallStaticText(kHost, "threadCount", {""}), threadsBefore) << "the thread stayed attached";
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(JniBridgeTest, AnswersSentBeforeAGameIsRoutedWaitForIt) {
    GameMessagesNative::Route(nullptr);
    // The text splits at its commas into object name, method and status, which are checked one by
    // one below. The answer is expected to be posted when this call returns, so nothing waits for
    // it.
    bridge_.CallStatic(kHost, "answerFromThread", {"GamePanel,VideoCallback,suss"});
    EXPECT_TRUE(answers_.TakeAll().empty());
    GameMessagesNative::Route(&answers_);
    const auto taken = answers_.TakeAll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].objectName, "GamePanel");
    EXPECT_EQ(taken[0].method, "VideoCallback");
    EXPECT_EQ(taken[0].text, "suss");
}

// After the game quits for good, answers are refused, not held for a game that will not come; a
// game routed afterwards starts afresh.
TEST_F(JniBridgeTest, AnswersAfterTheQuitAreRefusedUntilAGameIsRoutedAgain) {
    GameMessagesNative::Route(nullptr);
    bridge_.CallStatic(kHost, "answerFromThread", {"GamePanel,VideoCallback,held"});
    // Route(nullptr) holds answers, while Close drops what is held and refuses what follows. Here
    // "held" is lost at this line, "late" and "later" are turned away, and only "next", sent after
    // the new Route, arrives.
    GameMessagesNative::Close();
    bridge_.CallStatic(kHost, "answerFromThread", {"GamePanel,VideoCallback,late"});
    EXPECT_FALSE(GameMessagesNative::Post({"GamePanel", "VideoCallback", "later"}));
    GameMessagesNative::Route(&answers_);
    EXPECT_TRUE(answers_.TakeAll().empty()) << "neither the held answer nor the late ones";
    bridge_.CallStatic(kHost, "answerFromThread", {"GamePanel,VideoCallback,next"});
    const auto taken = answers_.TakeAll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].text, "next");
}

TEST_F(JniBridgeTest, FailuresGiveOneErrorLineEachAndTheGameGoesOn) {
    struct Case {
        const char* className;
        const char* method;
        bool instance;      // called on the current activity instead of statically
        size_t lines;       // error lines after two calls
        const char* names;  // what each line names
    };
    // An exception is reported each time it is thrown, so two calls give two lines. A class or
    // method that cannot be found is reported once however often it is called, giving one line for
    // two calls.
    const Case cases[] = {
        {kHost, "explode", false, 2, "java.lang.IllegalStateException: host failed on x"},
        {kHost, "noSuchMessage", false, 1, "no static method com.kavrex.fun.pelomarin.api.ZentraRequest.noSuchMessage"},
        {"com.kavrex.fun.pelomarin.api.Missing", "openGame", false, 1, "class com.kavrex.fun.pelomarin.api.Missing not found"},
        {kActivity, "test3", true, 1, "no method org.ringpour.standin.StandInActivity.test3"},
    };
    // The instance row needs a current activity to be called on.
    bridge_.CallStatic(kActivity, "install", {"true"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        errors_.clear();
        for (int i = 0; i < 2; ++i) {
            if (c.instance) {
                EXPECT_FALSE(bridge_.CallInstance(bridge_.CurrentActivity(), c.method, {"x"}));
            } else {
                // A new channel for each call shows that the single line for a missing name does
                // not depend on anything a channel remembers.
                engine::HostChannel channel(bridge_, c.className);
                channel.Send(c.method, std::string("x"));
            }
        }
        ASSERT_EQ(errors_.size(), c.lines);
        for (const std::string& line : errors_) EXPECT_NE(line.find(c.names), std::string::npos) << line;
        // A good message after each failure shows that no Java exception was left pending, which
        // would upset the next JNI call. Only the last entry is compared, because the failed calls
        // may have added to the record before it.
        channel_.Send("openGame", std::string());
        EXPECT_EQ(Drain().back(), "openGame()");
    }
    bridge_.CallStatic(kActivity, "install", {"false"});
}

TEST_F(JniBridgeTest, CurrentActivityFollowsTheJavaField) {
    bridge_.CallStatic(kActivity, "install", {"false"});
    EXPECT_EQ(bridge_.CurrentActivity(), 0);
    bridge_.CallStatic(kActivity, "install", {"true"});
    const auto first = bridge_.CurrentActivity();
    ASSERT_NE(first, 0);
    EXPECT_EQ(bridge_.CurrentActivity(), first) << "the same activity keeps its id";
    EXPECT_TRUE(bridge_.CallInstance(first, "test", {"啊 这"}));
    // The next call must still succeed, so releasing this id has to leave the activity usable.
    bridge_.ReleaseObject(first);  // the activity is not ours to release
    EXPECT_TRUE(bridge_.CallInstance(first, "test", {"again"}));
    bridge_.CallStatic(kActivity, "install", {"true"});  // a recreated activity
    const auto second = bridge_.CurrentActivity();
    EXPECT_NE(second, first);
    // The old id must not quietly reach the new activity: "stale" is missing from the record read
    // next.
    EXPECT_FALSE(bridge_.CallInstance(first, "test", {"stale"}));
    EXPECT_EQ(bridge_.CallStaticText(kActivity, "drain", {}), "test(啊 这)\ntest(again)");
    bridge_.CallStatic(kActivity, "install", {"false"});
}

TEST_F(JniBridgeTest, TenThousandMessagesLeaveNoLocalReferenceAndNoCheckJniWarning) {
    JNIEnv* env = androidtest::TestEnv();
    // The check itself: a frame that leaks references past its capacity is reported.
    {
        androidtest::CapturedOutput out;
        // The frame asks for room for 16 references and the loop makes 200, enough to draw the
        // warning. Without this trial, silence in the real run below would prove nothing.
        ASSERT_EQ(env->PushLocalFrame(16), 0);
        for (int i = 0; i < 200; ++i) env->NewStringUTF("leak");
        env->PopLocalFrame(nullptr);
        ASSERT_NE(out.Finish().find("WARNING"), std::string::npos) << "-Xcheck:jni does not report leaks here";
    }
    bridge_.CallStatic(kActivity, "install", {"true"});
    androidtest::CapturedOutput out;
    // The same small frame surrounds all the calls, so even one reference left behind per call
    // would soon pass its capacity.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    for (int i = 0; i < 10000; ++i) {
        switch (i % 4) {
            case 0: channel_.Send("Vibrate", std::string("30")); break;
            case 1: channel_.Query("getSP", "IsAudio,false"); break;
            case 2: bridge_.CallInstance(bridge_.CurrentActivity(), "test", {"啊 这"}); break;
            default: channel_.Send("explode", std::string("x")); break;
        }
    }
    env->PopLocalFrame(nullptr);
    const std::string written = out.Finish();
    EXPECT_EQ(written.find("WARNING"), std::string::npos) << written.substr(0, 2000);
    EXPECT_EQ(written.find("FATAL"), std::string::npos) << written.substr(0, 2000);
    // Each of the four cases runs 2500 times. Three go through the channel and make a host object
    // each, 3 x 2500 = 7500, while the activity call makes none. The explode case alone logs
    // errors, hence 2500 lines.
    EXPECT_EQ(Drain().front(), "7500") << "host objects made";
    EXPECT_EQ(errors_.size(), 2500u) << "one line per thrown exception";
    // Clears the 2500 texts that the activity recorded, so a later test does not read them.
    bridge_.CallStaticText(kActivity, "drain", {});
    bridge_.CallStatic(kActivity, "install", {"false"});
}

}  // namespace
