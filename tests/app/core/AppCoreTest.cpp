#include "app/core/AppCore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/core/SessionRecorder.h"
#include "app/core/SessionTrace.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/StateDump.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/ConfigValidator.h"
#include "game/scene/BoardAssets.h"
#include "game/scene/SoundSynth.h"
#include "platform/files/FolderFiles.h"
#include "platform/headless/ScriptedHost.h"
#include "tests/app/LevelFixture.h"
#include "tests/app/RunnerHarness.h"

namespace {

using app::AppCore;
using app::AppEvent;
using testing_runner::LevelFixture;

// A store that counts its commits.
class CountingStore : public engine::MemoryStore {
public:
    // Only the count is kept; the base class is not called, so a test sees how often the core
    // asked for a commit and nothing else.
    void Commit() override { ++commits; }
    int commits = 0;
};

// A speaker that only remembers whether it was told to pause.
class PausableAudio : public engine::AudioDevice {
public:
    // The clip is dropped and only counted, so no sound device is needed.
    void Play(const engine::AudioClip&, uint64_t) override { ++plays; }
    void SetPaused(bool p) override { paused = p; }
    bool paused = false;
    int plays = 0;
};

// A host unlike the scripted one: it answers every switch query "true", so a replay that did not
// carry the answers would take other paths.
class AnsweringHost : public platform::ScriptedHost {
public:
    std::optional<std::string> CallStaticText(const std::string& className, const std::string& method,
                                              const std::vector<std::string>& args) override {
        // The base call is made for its effects and its answer thrown away; the replies below take
        // its place.
        platform::ScriptedHost::CallStaticText(className, method, args);
        // "getSP" gets "true" and any other method "desktop", whatever the class name or
        // arguments.
        if (method == "getSP") return std::string("true");
        return std::string("desktop");
    }
};

// The core as a shell would hold it, on test services.
struct CoreRig {
    // The core gets plain pointers to these members. It is declared last and so destroyed first,
    // while the services and the log it uses still exist; moving it up would leave it with
    // dangling pointers during teardown.
    platform::FolderFiles files;
    CountingStore store;
    AnsweringHost host;
    PausableAudio audio;
    engine::Log log;
    std::unique_ptr<AppCore> core;

    // Builds the core but does not start it, so a test can still fill the store, add log sinks or
    // hand over configurations before it calls Init.
    explicit CoreRig(uint64_t seed = 77, std::string assets = RINGPOUR_ASSET_DIR) : files(std::move(assets)) {
        app::Services s;
        s.files = &files;
        s.store = &store;
        s.bridge = &host;
        s.audio = &audio;
        s.seed = seed;
        core = std::make_unique<AppCore>(s, log);
    }
    double time() { return core->session().scene().time(); }
};

TEST(AppCoreClock, WallTimeBecomesWholeFixedFramesAndAStallCatchesUpOnlySoFar) {
    CoreRig rig;
    ASSERT_TRUE(rig.core->Init());
    const double f = AppCore::kFrameSeconds;
    struct Case {
        double wall;
        int frames;
    };
    // The cases share one core and depend on their order, since time left over carries on. 0.010 s
    // runs nothing; another 0.010 s makes 0.020 s, one frame with a rest. That rest plus 2.5
    // frames runs two, and the next half frame completes a third.
    const Case cases[] = {
        {0.010, 0},     // not yet a frame
        {0.010, 1},     // with what was left over, one
        {f, 1},
        {2.5 * f, 2},   // half a frame carried
        {0.5 * f, 1},
        {0.0, 0},
        {3.0, AppCore::kMostFramesPerCall},  // a stall: caught up only so far, the rest dropped
        {f, 1},
        {-1.0, 0},      // a clock that went back runs nothing
    };
    // Counts the frames run so far. Scene time must equal this many fixed steps, whatever wall
    // time was passed in, so dropped or negative time leaves no trace in it.
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        EXPECT_EQ(rig.core->Frame(c.wall), c.frames);
        total += c.frames;
        EXPECT_NEAR(rig.time(), total * f, 1e-9) << "every frame is exactly one fixed step";
    }
}

// The solver's search over every level stays out of the start, so a shell draws its first frame
// first: the warnings for levels that make no puzzle come with the core's first frame, once.
TEST(AppCoreClock, LevelsAreJudgedInTheFirstFrameAfterTheStartAndOnlyThen) {
    testing_runner::ScratchDir dir;
    // The first pillar wants 2 rings but the whole board holds 1, so no sequence of moves can win.
    // It becomes the second level, behind one with the fixture's own pillars, so exactly one
    // warning is due.
    const std::string rows = R"([{"tall":2,"target":2,"circle":1},{"tall":2,"target":0,"circle":0}])";
    dir.Write("levelConfig1030.json", R"({"levels":[)" + LevelFixture::Level(10, 0, 0.2) + "," +
                                          LevelFixture::Level(10, 0, 0.2, rows) + "]}");
    dir.Write("PosConfig.json", testing_runner::FlatLayout());
    CoreRig rig(77, dir.path().string());
    std::vector<std::string> errors;
    // The sink is added before Init so that a judgement made too early, during the start, would be
    // caught. The warnings are logged at Error level, hence the filter.
    rig.log.AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
    ASSERT_TRUE(rig.core->Init());
    // The streamed message is evaluated only when the expectation fails, and then the list has an
    // entry, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A call with no wall time completes no frame, and the levels must stay unjudged: the judging
    // hangs on a frame that runs, not on the call.
    EXPECT_EQ(rig.core->Frame(0.0), 0);
    EXPECT_TRUE(errors.empty()) << "no frame yet: " << errors.front();
    EXPECT_EQ(rig.core->Frame(AppCore::kFrameSeconds), 1);
    EXPECT_EQ(errors, std::vector<std::string>{"levelConfig1030: level 2 (levels[1]): warning: this level cannot be won"});
    // A full second runs several more frames, and none of them may repeat the warning.
    rig.core->Frame(1.0);
    EXPECT_EQ(errors.size(), 1u) << "judged once";
}

// A shell that checked its configurations before the run (a page checks them when it is built)
// hands the records over: the core starts from them without the texts, builds the records' first
// board, and judges the records' levels as it judges checked texts.
TEST(AppCoreConfigs, CheckedRecordsStartTheGameWithoutTheTexts) {
    // Pillar 0 holds 3, wants 3 and starts with 1 ring; pillar 1 brings the other 2; pillar 2 is
    // empty. 1 + 2 = 3, so this level can be won and must give no warning.
    const std::string rows = R"([{"tall":3,"target":3,"circle":1},{"tall":2,"target":0,"circle":2},{"tall":2,"target":0,"circle":0}])";
    const std::string unwinnable = R"([{"tall":2,"target":2,"circle":1},{"tall":2,"target":0,"circle":0}])";
    game::ConfigCheck check = game::ConfigValidator(game::PillarMarkerCounts())
                                  .CheckRules(R"({"levels":[)" + LevelFixture::Level(10, 0, 0.2, rows) + "," +
                                                  LevelFixture::Level(10, 0, 0.2, unwinnable) + "]}",
                                              testing_runner::FlatLayout());
    // The check passes although the second level cannot be won: it covers the rules of the texts,
    // and winnability is judged later, in the core's first frame.
    ASSERT_TRUE(check.ok) << check.error;
    testing_runner::ScratchDir empty;
    {
        // A rig of its own shows that the empty folder really offers nothing to start from;
        // otherwise the start further down could owe its success to files instead of records.
        CoreRig rig(77, empty.path().string());
        EXPECT_FALSE(rig.core->Init()) << "no texts and no records: nothing to start from";
    }
    CoreRig rig(77, empty.path().string());
    std::vector<std::string> errors;
    rig.log.AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
    // The records have to be handed over before Init, which is where the core looks for its
    // configurations and fails without any.
    rig.core->session().UseCheckedConfigs(check.levels, check.layout);
    ASSERT_TRUE(rig.core->Init());
    // The board is read before a frame has run, so it is the one Init itself built from the first
    // record: three pillars with the capacities, target and rings given above.
    const nlohmann::ordered_json board = runner::DumpState(&rig.core->session().scene(), rig.store)["board"];
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0]["capacity"], 3);
    EXPECT_EQ(board[0]["target"], 3);
    EXPECT_EQ(board[1]["rings"], 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
    rig.core->Frame(AppCore::kFrameSeconds);
    EXPECT_EQ(errors, std::vector<std::string>{"levelConfig1030: level 2 (levels[1]): warning: this level cannot be won"});
}

// The board's sounds are made after the start, in the core's first frame, which comes before any
// input is handled: by then each clip the scene holds is its synthesised sound.
TEST(AppCoreClock, TheBoardsSoundsAreMadeByTheFirstFrame) {
    CoreRig rig;
    ASSERT_TRUE(rig.core->Init());
    rig.core->Frame(AppCore::kFrameSeconds);
    // Pairs each clip path with the function that synthesises its sound. A new board sound needs a
    // row here to be covered.
    const struct {
        const char* path;
        engine::AudioClipPtr (*make)();
    } sounds[] = {{game::kClipLand, game::MakeLandingTick},    {game::kClipSoft, game::MakeSoftTone},
                  {game::kClipVictory, game::MakeVictoryJingle}, {game::kClipLift, game::MakeLiftSwish},
                  {game::kClipRefused, game::MakeRefusedBump}, {game::kClipButton, game::MakeButtonClick}};
    for (const auto& sound : sounds) {
        const engine::AudioClipPtr clip = rig.core->session().resources().LoadClip(sound.path);
        ASSERT_TRUE(clip) << sound.path;
        // The sound is made afresh and compared sample by sample, which works only as long as the
        // maker gives the same samples on each call.
        const engine::AudioClipPtr made = sound.make();
        EXPECT_EQ(clip->name, made->name) << sound.path;
        EXPECT_EQ(clip->sampleRate, made->sampleRate) << sound.path;
        // Two empty sample lists would also be equal, so this makes sure that there is a sound to
        // compare.
        EXPECT_FALSE(clip->samples.empty()) << sound.path;
        EXPECT_EQ(clip->samples, made->samples) << sound.path;
    }
}

TEST(AppCoreLifecycle, SuspendCommitsPausesAndStopsPlayUntilResumeWithoutAJump) {
    CoreRig rig;
    ASSERT_TRUE(rig.core->Init());
    rig.core->Frame(0.5);
    const double before = rig.time();
    // Commits are counted from here, as the start and the first frames may have made some of their
    // own.
    const int commits = rig.store.commits;

    rig.core->Suspend();
    EXPECT_EQ(rig.store.commits, commits + 1);
    EXPECT_TRUE(rig.audio.paused);
    EXPECT_FALSE(rig.core->drawing());
    // Ten seconds pass while suspended and no frame runs. After Resume one frame's worth of wall
    // time must give one frame, so these seconds may not be kept as time to catch up.
    EXPECT_EQ(rig.core->Frame(10.0), 0);
    EXPECT_EQ(rig.time(), before) << "no play in the background";
    rig.core->Suspend();
    EXPECT_EQ(rig.store.commits, commits + 1) << "suspending twice is one suspension";

    rig.core->Resume();
    EXPECT_FALSE(rig.audio.paused);
    EXPECT_TRUE(rig.core->drawing());
    EXPECT_EQ(rig.core->Frame(AppCore::kFrameSeconds), 1) << "the time away is not caught up";
    EXPECT_NEAR(rig.time(), before + AppCore::kFrameSeconds, 1e-9);

    // A game that asked to keep running in the background goes on while suspended, undrawn.
    rig.core->session().scene().SetRunInBackground(true);
    rig.core->Suspend();
    EXPECT_FALSE(rig.core->drawing());
    // Running in the background changes only the frames: drawing stays off, but two frames' worth
    // of time runs two frames.
    EXPECT_EQ(rig.core->Frame(2 * AppCore::kFrameSeconds), 2);

    rig.core->Quit();
    EXPECT_FALSE(rig.core->running());
    // One commit for the first suspension, none for the repeated one, one for the suspension just
    // above and one for Quit, which commits even though the core is already suspended: 1 + 0 + 1 +
    // 1 = 3.
    EXPECT_EQ(rig.store.commits, commits + 3) << "quitting commits the store too";
}

TEST(AppCoreInput, PointerEventsFollowAFingerAndRawOnesPassAsTheyAre) {
    CoreRig rig;
    ASSERT_TRUE(rig.core->Init());
    using Type = AppEvent::Type;
    struct Case {
        const char* name;
        std::vector<AppEvent> events;
        bool waits;
    };
    // The order matters: the press on the screen comes last and is not released, and the lines
    // after the loop need a pointer that is down.
    const Case cases[] = {
        {"a move with nothing pressed", {AppEvent::Pointer(Type::Move, {500, 900})}, false},
        {"a release with nothing pressed", {AppEvent::Pointer(Type::Release, {500, 900})}, false},
        {"a press on the bars beside the screen", {AppEvent::Pointer(Type::Press, {-20, 900})}, false},
        {"a press below the screen", {AppEvent::Pointer(Type::Press, {500, 1930})}, false},
        {"typed text", {{Type::Text, {0, 0}, 0, "abc"}}, false},
        {"a key that is no board key", {AppEvent::KeyDown('x')}, false},
        {"a press on the screen", {AppEvent::Pointer(Type::Press, {500, 900})}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const AppEvent& e : c.events) rig.core->Event(e);
        EXPECT_EQ(rig.core->hasPendingInput(), c.waits);
        // One frame hands over what is waiting, so each case starts with an empty queue and its
        // own events decide the next answer.
        rig.core->Step(AppCore::kFrameSeconds);
        EXPECT_FALSE(rig.core->hasPendingInput()) << "delivered at the next frame";
    }
    rig.core->Event(AppEvent::Pointer(Type::Move, {510, 910}));
    EXPECT_TRUE(rig.core->hasPendingInput()) << "while pressed, moves count";
    rig.core->Event(AppEvent::Pointer(Type::Release, {510, 910}));
    rig.core->Step(AppCore::kFrameSeconds);
    // By now the pointer is released and the position lies far off the screen, so Event would have
    // dropped this move on both counts. Deliver queues it as it is, which lets a script send input
    // exactly as written.
    rig.core->Deliver({engine::PointerInput::Type::Move, {5000, -3}});
    EXPECT_TRUE(rig.core->hasPendingInput()) << "a script's raw event is not filtered";
}

// The board keys do what the script's taps and clicks do, frame for frame.
TEST(AppCoreInput, BoardKeysAndTheRetryKeyActLikeTapsAndTheRetryButton) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    struct Case {
        const char* name;
        std::vector<char> keys;
        std::string script;
    };
    // Keys count pillars from 1 and script taps from 0, so '1' is "tap 0". A key for a pillar the
    // board lacks has no effect, and its counterpart is a script that just lets one frame pass.
    const Case cases[] = {
        {"1 then 2", {'1', '2'}, "tap 0\ntap 1\n"},
        {"2 alone", {'2'}, "tap 1\n"},
        {"r", {'r'}, "click RetryBtn\n"},
        {"a pillar the board lacks", {'9'}, "advance 0.0167\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected = testing_runner::RunScript(levels.Play() + c.script + "advance 0.3\ndump\n");
        ASSERT_EQ(expected.status, 0);

        // Uses a runner that can be entered between commands, so the keys go straight into its
        // core while level start and dump use the same script text as the expected run.
        testing_runner::StepRun keyed;
        ASSERT_TRUE(keyed.Run(levels.Play()));
        for (char key : c.keys) {
            keyed.runner().core().Event(AppEvent::KeyDown(key));
            // Each key is followed by one frame, the time its script command takes. With a
            // different number of frames the two runs would be at different times and their dumps
            // could differ.
            keyed.runner().RunFrames(1);
        }
        ASSERT_TRUE(keyed.Run("advance 0.3\ndump\n"));
        EXPECT_EQ(keyed.Result().Dump(), expected.Dump());
    }
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    // The line ends are dropped and a final newline adds no empty entry, so the size of the result
    // is the number of trace lines.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SessionRecorder, ARecordedSessionReplaysHeadlessToTheSameTrace) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    CoreRig rig(424242);
    // An int, a float and a text with a space in it, so that the recorder has to carry each kind
    // of value. They are written before the watchers are attached and so do not show in the live
    // trace.
    rig.store.SetInt("Level", 2);
    rig.store.SetInt("Gold", 345);
    rig.store.SetFloat("Volume", 0.7f);
    rig.store.SetString("Note", "two words");
    // Counted before the core starts, since play may add keys that the replay will not write at
    // its beginning.
    const size_t seeded = 1 + rig.store.All().size();  // the replay's clear and one write per key
    std::ostringstream liveTrace, script;
    app::SessionTrace trace(liveTrace);
    trace.WatchLog(rig.log);
    trace.WatchStore(rig.store);
    // The watchers are attached before Init, so the trace includes what the start itself logs,
    // stores and asks the host.
    trace.WatchCore(*rig.core);
    {
        // The recorder lives in a block of its own and is gone before the script is read, so the
        // text is complete by then.
        app::SessionRecorder recorder(*rig.core, script);
        // The level files as a script names them: the replay's header names the same ones.
        std::istringstream header(levels.Header());
        // The live core knows no script commands, so each header line is split into command, name
        // and path and the file's text is set under that name by hand. The replay runs the same
        // lines as commands.
        for (std::string line; std::getline(header, line);) {
            std::istringstream words(line);
            std::string command, name, path;
            words >> command >> name >> path;
            std::ifstream file(path);
            std::stringstream text;
            text << file.rdbuf();
            rig.core->session().resources().SetText(name, text.str());
        }
        ASSERT_TRUE(rig.core->Init());
        // A wall clock that jitters, and once in a while stalls.
        const double wall[] = {0.016, 0.018, 0.001, 0.04, 0.016, 0.017, 0.0166, 0.02, 0.016, 0.7};
        // Kept outside the helper, so the uneven pattern continues from one call to the next
        // instead of starting over with the same few steps.
        size_t tick = 0;
        auto play = [&](double seconds) {
            for (double t = 0; t < seconds; ++tick) {
                const double dt = wall[tick % std::size(wall)];
                rig.core->Frame(dt);
                // A stall counts as 0.1 s at most, because the core drops most of it. Counting the
                // full 0.7 s would end a stretch of play before the game had run nearly that long.
                t += std::min(dt, 0.1);
            }
        };
        engine::Scene& scene = rig.core->session().scene();
        // Both lookups are dereferenced unchecked, so the named object must be active and have a
        // point on the screen when this is called.
        auto pointAt = [&](const char* name) { return *scene.events().ScreenPointOf(*scene.FindActive(name)); };
        play(0.3);
        rig.core->Event(AppEvent::Pointer(AppEvent::Type::Press, pointAt("startBtn")));
        // Shorter than a frame, so it depends on the time left over whether press and release fall
        // into one frame or two. The recording has to keep whichever happened.
        rig.core->Frame(0.004);
        // The release is slightly off the press and has fractions, so rounded coordinates in the
        // recording would show up in the comparison.
        rig.core->Event(AppEvent::Pointer(AppEvent::Type::Release, pointAt("startBtn") + glm::vec2(3.25f, -1.5f)));
        play(0.5);
        rig.core->Event(AppEvent::KeyDown('1'));
        play(0.6);
        rig.core->Event(AppEvent::KeyDown('2'));
        play(1.0);
        rig.core->Event(AppEvent::Pointer(AppEvent::Type::Press, {300.5f, 1200.25f}));
        rig.core->Event(AppEvent::Pointer(AppEvent::Type::Move, {320.75f, 1180.f}));
        rig.core->Frame(0.02);
        rig.core->Event(AppEvent::Pointer(AppEvent::Type::Release, {340.f, 1170.f}));
        // Long enough for the victory screen to follow the won level, so the trace also covers
        // award, store writes and host calls before Back is pressed.
        play(4.0);
        rig.core->Event(AppEvent::Back());
        play(0.5);
        rig.core->Event(AppEvent::KeyDown('r'));
        play(0.5);
    }
    const std::string recorded = script.str();
    // These four searches show that the script itself carries seed, host answers, raw pointer
    // input and Back. They print the recording on failure, which is easier to read than two
    // differing traces.
    EXPECT_NE(recorded.find("seed 424242"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("answer getSP"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("press "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\nback\n"), std::string::npos) << recorded;

    std::ostringstream replayTrace;
    runner::ScenarioRunner::Options options;
    // Only the asset folder is set. Seed, starting store and host answers have to come from the
    // recorded script, or the replay would take another course.
    options.assetDir = RINGPOUR_ASSET_DIR;
    runner::ScenarioRunner replay(options, replayTrace);
    std::istringstream header(levels.Header());
    for (std::string line; std::getline(header, line);) ASSERT_TRUE(replay.Execute(line));
    std::istringstream recordedIn(recorded);
    ASSERT_EQ(replay.Run(recordedIn), 0) << replayTrace.str();

    std::vector<std::string> live = Lines(liveTrace.str()), replayed = Lines(replayTrace.str());
    // The replay first writes the store the session began with.
    ASSERT_GT(replayed.size(), seeded);
    // Drops the replay's clear and its one write per key. The live trace has no such lines, as its
    // store was filled before it was watched.
    replayed.erase(replayed.begin(), replayed.begin() + static_cast<long>(seeded));
    // Guards against an empty success: two traces in which little happened would also be equal, so
    // the live one must contain a won level and an answer only this host gives.
    EXPECT_NE(liveTrace.str().find("\"msg\":\"levelComplete\""), std::string::npos) << "the level was won";
    EXPECT_NE(liveTrace.str().find("\"reply\":\"true\""), std::string::npos) << "the host's own answers";
    EXPECT_EQ(replayed, live);
}

}  // namespace

// Once nothing moves, nothing is left running: the window's loop may sleep until the next input.
// (Per-frame work that keeps a routine alive across frames would keep a still screen awake.)
TEST(AppCoreClock, AStillScreenLeavesNothingRunning) {
    CoreRig rig;
    ASSERT_TRUE(rig.core->Init());
    for (int i = 0; i < 10 && rig.core->busy(); ++i) rig.core->Frame(1.0);
    EXPECT_FALSE(rig.core->busy()) << "tweens " << rig.core->session().scene().tweens().ActiveCount()
                                   << ", routines " << rig.core->session().scene().coroutines().RunningCount();
}
