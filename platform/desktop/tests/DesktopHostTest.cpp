// The desktop host keeps the Android host's promises: switches that survive a restart, analytics
// lines, and one video status per rewarded video whatever the ad mode.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/host/HostChannel.h"
#include "platform/bridge/HostClassRegistry.h"
#include "game/bridge/HostMessages.h"
#include "platform/desktop/host/DesktopHost.h"
#include "platform/desktop/host/HostOverlay.h"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory and log. A Running borrows both from the fixture, so it has to
// live inside the test body and be gone before TearDown deletes the directory.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side from sharing stored switches
        // or analytics lines. The directory is cleared first because an id can come round again
        // after a run that never reached TearDown.
        dir = fs::temp_directory_path() / ("ringpour-host-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Kept as plain texts, so a test can search for the exact line the host logged.
        log.AddSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
    }
    void TearDown() override { fs::remove_all(dir); }

    // A host as the game sees it: through the registry and the host channel.
    struct Running {
        Running(DesktopHostTest& t, DesktopHost::AdMode mode)
            : registry(t.log), host(t.dir.string(), mode, t.log, overlay), channel(registry, game::host::kHostClass) {
            // Registering puts the host behind the class name the channel calls, so it comes
            // before any message is sent. The queue is already built here, since members are
            // constructed before this body runs.
            host.Register(registry);
            host.SetCallbackQueue(&callbacks);
            // The service that takes a number answers false, as when no controller can rumble. The
            // vibration test depends on that to get its log line.
            host.SetServices({[](int) { return false; }, [](const std::string&) { return true; }});
        }
        platform::HostClassRegistry registry;
        // Declared before the host, which is handed it on construction: members are built in this
        // order and destroyed in reverse, so the overlay is there for the host's whole life.
        HostOverlay overlay;
        DesktopHost host;
        engine::HostChannel channel;
        engine::HostCallbackQueue callbacks;
    };

    fs::path dir;
    engine::Log log;
    std::vector<std::string> lines;
};

TEST_F(DesktopHostTest, GetSpAnswersWhetherTheStoredValueMatchesAndSwitchesSurviveARestart) {
    {
        // The inner scope destroys this host before the second one opens the same directory, which
        // is what stands in for a restart.
        Running first(*this, DesktopHost::AdMode::Ready);
        // A query is "key,value" in one text. An empty answer means the key is not stored, which
        // differs from "false", a stored value that does not match.
        EXPECT_EQ(first.channel.Query("getSP", "IsAudio,false"), "") << "nothing stored yet";
        first.channel.Send("setSP", "IsAudio,false");
        first.channel.Send("setSP", "IsShanke,true");
    }
    Running second(*this, DesktopHost::AdMode::Ready);
    struct Case {
        const char* ask;
        const char* answer;
    };
    // The answer is whether the value matches, not the value itself: IsAudio is stored as "false",
    // so asking with "false" gives "true" and asking with "true" gives "false".
    for (const Case& c : {Case{"IsAudio,false", "true"}, Case{"IsAudio,true", "false"}, Case{"IsShanke,false", "false"},
                          Case{"IsShanke,true", "true"}, Case{"Unknown,false", ""}})
        EXPECT_EQ(second.channel.Query("getSP", c.ask), c.answer) << c.ask;
    second.channel.Send("setSP", "IsAudio,true");
    EXPECT_EQ(second.channel.Query("getSP", "IsAudio,false"), "false");
}

// Switches an earlier version wrote to switches.json move into the host's store once; the file is
// kept aside, a switch the store already holds wins, and nothing is read from the file again.
TEST_F(DesktopHostTest, SwitchesFromTheOldSwitchFileMoveIntoTheStoreOnce) {
    {
        Running before(*this, DesktopHost::AdMode::Ready);
        before.channel.Send("setSP", "IsShanke,true");  // already in the store: newer than the file
    }
    // Written between two runs, so only the next host can find it. The three entries cover one
    // case each: IsAudio is missing from the store and moves, IsShanke is already there and loses
    // to the stored "true", and Bad is a number and is skipped. The temporary stream closes the
    // file at the end of the statement.
    std::ofstream(dir / "switches.json") << "{\"IsAudio\": \"false\", \"IsShanke\": \"false\", \"Bad\": 3}\n";
    {
        Running migrated(*this, DesktopHost::AdMode::Ready);
        EXPECT_EQ(migrated.channel.Query("getSP", "IsAudio,false"), "true");
        EXPECT_EQ(migrated.channel.Query("getSP", "IsShanke,true"), "true") << "the store's own value kept";
        EXPECT_EQ(migrated.channel.Query("getSP", "Bad,3"), "") << "only texts are switches";
        migrated.channel.Send("setSP", "IsAudio,true");
    }
    // The old file is renamed rather than deleted, which leaves its content to look at but nothing
    // under the name the host reads.
    EXPECT_FALSE(fs::exists(dir / "switches.json"));
    EXPECT_TRUE(fs::exists(dir / "switches.json.migrated"));
    Running later(*this, DesktopHost::AdMode::Ready);
    EXPECT_EQ(later.channel.Query("getSP", "IsAudio,true"), "true") << "what was set after the move stays";
}

TEST_F(DesktopHostTest, RecordsTheGameEventsAsJsonLines) {
    Running r(*this, DesktopHost::AdMode::Ready);
    r.channel.Send("openGame", "");
    r.channel.Send("levelStart", "7");
    r.channel.Send("GAReport", "restart");
    r.channel.Send("levelComplete", "7,0");
    r.channel.Send("initVideo", "GamePanel");  // prepared, not an analytics event
    // Read while the host is still running, so each event must have reached the file by the time
    // its Send returns.
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<std::pair<std::string, std::string>> events;
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        // The time differs from run to run, so only its presence is checked.
        EXPECT_TRUE(json.contains("time"));
        events.emplace_back(json["event"], json["arg"]);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"openGame", ""}, {"levelStart", "7"}, {"GAReport", "restart"}, {"levelComplete", "7,0"}};
    // Comparing the whole list checks the order too, and that initVideo left no line.
    EXPECT_EQ(events, expected);
}

TEST_F(DesktopHostTest, EveryAdModeAnswersEachVideoWithOneStatus) {
    struct Case {
        DesktopHost::AdMode mode;
        const char* status;
    };
    for (const Case& c : {Case{DesktopHost::AdMode::Loading, "loading"}, Case{DesktopHost::AdMode::False, "false"},
                          Case{DesktopHost::AdMode::Error, "error"}}) {
        // A fresh host and queue for each mode, so the count of one below cannot include an answer
        // to an earlier case.
        Running r(*this, c.mode);
        r.channel.Send("showVideo", "AddGoldBtn");
        EXPECT_FALSE(r.overlay.active()) << "no video is shown when none is ready";
        const auto posted = r.callbacks.TakeAll();
        ASSERT_EQ(posted.size(), 1u) << c.status;
        // The argument of showVideo comes back as the object to call, which is how the answer
        // finds the panel or button that asked.
        EXPECT_EQ(posted[0].objectName, "AddGoldBtn");
        EXPECT_EQ(posted[0].method, "VideoCallback");
        EXPECT_EQ(posted[0].text, c.status);
    }
}

TEST_F(DesktopHostTest, AReadyVideoAnswersSussWhenWatchedAndFalseWhenClosedEarly) {
    Running r(*this, DesktopHost::AdMode::Ready);
    r.channel.Send("showVideo", "VictoryPanel");
    ASSERT_TRUE(r.overlay.active());
    EXPECT_EQ(r.overlay.kind(), HostOverlay::Kind::Video);
    // 4.0 - 0.1 leaves the video at 3.9 s, just short of its end; the 0.2 further down takes it to
    // 4.1 s and past it.
    r.overlay.Update(HostOverlay::kVideoSeconds - 0.1);
    EXPECT_TRUE(r.callbacks.TakeAll().empty()) << "no answer before the video ends";
    r.overlay.Update(0.2);
    auto posted = r.callbacks.TakeAll();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].objectName, "VictoryPanel");
    EXPECT_EQ(posted[0].text, "suss");

    // Closing it with its close control part-way through.
    r.channel.Send("showVideo", "GamePanel");
    // One second of four: the video is still playing, so closing it counts as not watched.
    r.overlay.Update(1.0);
    // The rectangle holds its centre in x and y and half sizes in z and w, so x and y alone give a
    // point in the middle of the control.
    const glm::vec4 close = HostOverlay::ControlRect(HostOverlay::Kind::Video, HostOverlay::Control::Close);
    EXPECT_TRUE(r.overlay.Press({close.x, close.y}));
    EXPECT_TRUE(r.overlay.Release({close.x, close.y}));
    posted = r.callbacks.TakeAll();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].text, "false");
    EXPECT_FALSE(r.overlay.active());
}

TEST_F(DesktopHostTest, OverlaysTakeTurnsAndThePressesMeantForThem) {
    Running r(*this, DesktopHost::AdMode::Ready);
    r.channel.Send("initInterstitial", "test");
    r.channel.Send("showInterstitial", "");
    r.channel.Send("showRating", "");
    ASSERT_EQ(r.overlay.kind(), HostOverlay::Kind::Interstitial);
    const glm::vec4 close = HostOverlay::ControlRect(HostOverlay::Kind::Interstitial, HostOverlay::Control::Close);
    // The close control works only after the short wait.
    r.overlay.Press({close.x, close.y});
    // No time has passed yet, so a full press and release on the control leaves the interstitial
    // up.
    r.overlay.Release({close.x, close.y});
    EXPECT_EQ(r.overlay.kind(), HostOverlay::Kind::Interstitial);
    // Exactly the 2.0 s wait and no more: the control must already work at the limit itself.
    r.overlay.Update(HostOverlay::kInterstitialCloseAfter);
    r.overlay.Press({close.x, close.y});
    r.overlay.Release({close.x, close.y});
    const auto posted = r.callbacks.TakeAll();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].objectName, "test");
    EXPECT_EQ(posted[0].method, "InterstitialCallback");
    // Then the rating prompt, once its wait is over; a press that misses every control does nothing
    // but is still taken.
    r.overlay.Update(DesktopHost::kRatingDelaySeconds);
    // Stops the test here when nothing shows, because kind() reads the front of the queue and must
    // not be called on an empty one.
    ASSERT_TRUE(r.overlay.active());
    EXPECT_EQ(r.overlay.kind(), HostOverlay::Kind::Rating);
    // The origin is the centre with y up, so this point lies far to the lower left, away from the
    // stars and the decline button.
    EXPECT_TRUE(r.overlay.Press({-500, -900}));
    EXPECT_TRUE(r.overlay.Release({-500, -900}));
    EXPECT_TRUE(r.overlay.active());
    const glm::vec4 star = HostOverlay::ControlRect(HostOverlay::Kind::Rating, HostOverlay::Control::Star4);
    r.overlay.Press({star.x, star.y});
    r.overlay.Release({star.x, star.y});
    EXPECT_FALSE(r.overlay.active());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[host] rating: rated 4"), lines.end());
}

// The rating prompt waits for the victory screen to settle: until then it neither shows nor takes the
// presses meant for the game.
TEST_F(DesktopHostTest, RatingPromptWaitsBeforeItShows) {
    Running r(*this, DesktopHost::AdMode::Ready);
    r.channel.Send("showRating", "");
    EXPECT_TRUE(r.overlay.waiting());
    // Stops 0.1 s short of the delay; the 0.2 added later ends 0.1 s beyond it, so the two updates
    // bracket the moment the prompt joins the queue.
    r.overlay.Update(DesktopHost::kRatingDelaySeconds - 0.1);
    EXPECT_FALSE(r.overlay.active());
    // A waiting screen is not an active one, so the press is refused and can go on to the game.
    EXPECT_FALSE(r.overlay.Press({0, 0})) << "the game keeps its taps";
    r.overlay.Update(0.2);
    ASSERT_TRUE(r.overlay.active());
    EXPECT_FALSE(r.overlay.waiting());
    EXPECT_EQ(r.overlay.kind(), HostOverlay::Kind::Rating);
    const glm::vec4 later = HostOverlay::ControlRect(HostOverlay::Kind::Rating, HostOverlay::Control::Later);
    r.overlay.Press({later.x, later.y});
    r.overlay.Release({later.x, later.y});
    EXPECT_FALSE(r.overlay.active());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[host] rating: later"), lines.end());
}

// The window redraws an overlay only while it moves by the clock or when what it shows changes; a
// rating prompt left alone costs no frames.
TEST(HostOverlayLook, OnlyTheVideoAndTheInterstitialCountdownMoveByTheClock) {
    struct Case {
        HostOverlay::Kind kind;
        double after;  // seconds shown
        bool moving;
    };
    // Each kind is sampled at a chosen age. The rating is still at 0 s and at 30 s alike, while
    // the interstitial moves at 0.5 s, during its countdown, and stands still at 2.1 s, once it
    // can be closed.
    const Case cases[] = {
        {HostOverlay::Kind::Rating, 0.0, false},
        {HostOverlay::Kind::Rating, 30.0, false},
        {HostOverlay::Kind::Video, 1.0, true},
        {HostOverlay::Kind::Interstitial, 0.5, true},
        {HostOverlay::Kind::Interstitial, HostOverlay::kInterstitialCloseAfter + 0.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        HostOverlay overlay;
        EXPECT_FALSE(overlay.moving());
        // The look with nothing showing is the baseline: a screen that appears must change it, or
        // the window would not redraw for it.
        const uint64_t none = overlay.look();
        overlay.Show(c.kind, [](const std::string&) {});
        overlay.Update(c.after);
        EXPECT_EQ(overlay.moving(), c.moving);
        EXPECT_NE(overlay.look(), none);
        const uint64_t still = overlay.look();
        overlay.Update(0.01);
        // Only still screens are held to an unchanged look. For a moving one, moving() alone is
        // reason enough to redraw, so its look is left unchecked.
        if (!c.moving) {
            EXPECT_EQ(overlay.look(), still) << "a still screen keeps its look";
        }
    }
    HostOverlay rating;
    rating.Show(HostOverlay::Kind::Rating, [](const std::string&) {});
    const uint64_t before = rating.look();
    const glm::vec4 star = HostOverlay::ControlRect(HostOverlay::Kind::Rating, HostOverlay::Control::Star2);
    // Pressed but not released, so the star is only held. A release on it would act and end the
    // prompt, and the look would then change for another reason.
    rating.Press({star.x, star.y});
    EXPECT_NE(rating.look(), before) << "a held star is drawn smaller";
}

TEST_F(DesktopHostTest, BackKeyGoesToTheDiagnosticObjectAndVibrationFallsBackToALogLine) {
    Running r(*this, DesktopHost::AdMode::Ready);
    r.host.BackKey();
    const auto posted = r.callbacks.TakeAll();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].objectName, "test");
    EXPECT_EQ(posted[0].method, "onBackPressed");
    // The diagnostic object answers by calling the static method with no argument at all.
    EXPECT_TRUE(r.registry.CallStatic(game::host::kHostClass, "onBackPressed", {}));
    // The argument is the length in milliseconds and appears again in the log line.
    r.channel.Send("Vibrate", "30");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[host] vibrate 30 ms (no controller connected)"), lines.end());
}

}  // namespace
}  // namespace platform::desktop
