// The windowed game's shell driven by synthetic SDL events on SDL's offscreen video driver: what it
// records replays headless to the same trace, and going to the background suspends the game.
#include "app/desktop/DesktopShell.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/core/SessionTrace.h"
#include "app/runner/ScenarioRunner.h"
#include "platform/desktop/host/HostOverlay.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/app/DataFolder.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

SDL_Event Mouse(Uint32 type, glm::vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(window.x);
    e.button.y = static_cast<Sint32>(window.y);
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// While the shell lives, SDL loads the system's video, GL and input libraries, which keep some
// allocations to the end of the process: those are theirs, so the leak check looks away (every other
// check of the sanitizers stays on).
struct SystemLibrariesAllocate {
#if defined(__SANITIZE_ADDRESS__)
    SystemLibrariesAllocate() { __lsan_disable(); }
    ~SystemLibrariesAllocate() { __lsan_enable(); }
#endif
};

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("ringpour-shell-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::Log log;
        auto store = platform::SqliteStore::Open(platform::desktop::DataFolder::StorePath((dir / "data").string()), log);
        ASSERT_TRUE(store);
        store->SetInt("Level", 2);
        store->SetInt("Gold", 120);
        options.dataDir = (dir / "data").string();
        options.assetDir = RINGPOUR_ASSET_DIR;
        options.recordPath = (dir / "session.txt").string();
        options.seed = 987654321;
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir);
    }

    fs::path dir;
    app::desktop::DesktopOptions options;
};

TEST_F(DesktopShellTest, AWindowedSessionRecordsAScriptThatReplaysHeadlessToTheSameTrace) {
    std::ostringstream liveTrace;
    std::unique_ptr<app::SessionTrace> trace;
    std::string live;
    {
        [[maybe_unused]] const SystemLibrariesAllocate quiet;
        app::desktop::DesktopShell shell(options, [&](app::AppCore& core) {
            trace = std::make_unique<app::SessionTrace>(liveTrace);
            trace->WatchLog(core.log());
            trace->WatchStore(*core.services().store);
            trace->WatchCore(core);
        });
        if (!shell.Open()) GTEST_SKIP() << "no window can be made here";
        app::AppCore& core = shell.core();
        engine::Scene& scene = core.session().scene();
        // The window is 540 x 960: half the virtual screen.
        auto windowPointOf = [&](const char* name) { return *scene.events().ScreenPointOf(*scene.FindActive(name)) * 0.5f; };
        const double wall[] = {0.016, 0.017, 0.002, 0.05, 0.0166, 0.4};
        size_t tick = 0;
        auto play = [&](int passes) {
            for (int i = 0; i < passes; ++i) shell.Pass(wall[tick++ % std::size(wall)]);
        };
        play(20);
        const glm::vec2 start = windowPointOf("startBtn");
        shell.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, start));
        play(1);
        shell.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, start));
        play(40);
        shell.HandleEvent(Key(SDLK_1));
        play(40);
        shell.HandleEvent(Key(SDLK_2));
        play(60);

        // Minimised, the game stops; restored, it goes on from there.
        shell.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
        EXPECT_TRUE(core.suspended());
        const double stopped = scene.time();
        play(30);
        EXPECT_EQ(scene.time(), stopped) << "no frames while minimised";
        shell.HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
        EXPECT_FALSE(core.suspended());
        play(10);
        EXPECT_GT(scene.time(), stopped);
        // The same for the system's background and foreground (as on a phone).
        shell.HandleEvent(App(SDL_APP_WILLENTERBACKGROUND));
        EXPECT_TRUE(core.suspended());
        EXPECT_FALSE(core.drawing());
        shell.HandleEvent(App(SDL_APP_DIDENTERFOREGROUND));
        EXPECT_TRUE(core.drawing());

        shell.HandleEvent(Key(SDLK_ESCAPE));
        play(30);
        shell.HandleEvent(Key(SDLK_r));
        play(30);
        live = liveTrace.str();
    }
    std::ifstream file(options.recordPath);
    std::stringstream script;
    script << file.rdbuf();
    const std::string recorded = script.str();
    EXPECT_NE(recorded.find("seed 987654321"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("store int Level 2"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("press "), std::string::npos) << recorded;
    EXPECT_NE(live.find("\"msg\":\"levelStart\""), std::string::npos) << live;

    std::ostringstream replayTrace;
    runner::ScenarioRunner::Options o;
    o.assetDir = RINGPOUR_ASSET_DIR;
    runner::ScenarioRunner replay(o, replayTrace);
    std::istringstream in(recorded);
    ASSERT_EQ(replay.Run(in), 0) << replayTrace.str();
    std::vector<std::string> replayed = Lines(replayTrace.str());
    // The replay first writes the store the session began with, one line per store command.
    size_t seeded = 0;
    for (const std::string& line : Lines(recorded)) seeded += line.rfind("store ", 0) == 0;
    ASSERT_GT(replayed.size(), seeded);
    replayed.erase(replayed.begin(), replayed.begin() + static_cast<long>(seeded));
    EXPECT_EQ(replayed, Lines(live));
}

// A host's screen over the game: the game's clock holds under it; the loop keeps running passes
// only while that screen moves by itself (a video, an interstitial counting down) and sleeps as on a
// still board under one that only waits for a touch (the rating prompt).
TEST_F(DesktopShellTest, UnderAHostScreenTheGameHoldsAndTheLoopSleepsUnlessTheScreenMoves) {
    using Kind = platform::desktop::HostOverlay::Kind;
    struct Case {
        Kind kind;
        bool moves;
        double after = 0;  // asked for with a delay: the game plays on until it shows
    };
    const Case cases[] = {{Kind::Rating, false}, {Kind::Interstitial, true}, {Kind::Video, true}, {Kind::Rating, false, 0.5}};
    [[maybe_unused]] const SystemLibrariesAllocate quiet;
    app::desktop::DesktopShell shell(options);
    if (!shell.Open()) GTEST_SKIP() << "no window can be made here";
    engine::Scene& scene = shell.core().session().scene();
    for (int i = 0; i < 5; ++i) shell.Pass(1.0 / 60);
    // The start screen's Play button pulses: the game alone keeps the loop busy.
    ASSERT_TRUE(shell.core().busy());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        bool closed = false;
        shell.overlay().Show(c.kind, [&](const std::string&) { closed = true; }, c.after);
        const double asked = scene.time();
        for (int i = 0; i < 120 && !shell.overlay().active(); ++i) {
            EXPECT_TRUE(shell.Busy()) << "a screen on its way keeps the loop awake";
            shell.Pass(1.0 / 60);
        }
        ASSERT_TRUE(shell.overlay().active()) << "the host's screen never showed";
        if (c.after > 0) {
            EXPECT_GT(scene.time(), asked) << "the game plays on until the screen shows";
        }
        shell.Pass(1.0 / 60);  // draws the host's screen
        const double held = scene.time();
        const long long drawn = shell.framesDrawn();
        for (int i = 0; i < 3; ++i) shell.Pass(1.0 / 60);
        EXPECT_EQ(scene.time(), held) << "the game's clock runs under the host's screen";
        EXPECT_EQ(shell.Busy(), c.moves);
        if (!c.moves) {
            EXPECT_EQ(shell.framesDrawn(), drawn) << "a still host screen is drawn again";
        }
        // Closed as the back key closes it (an interstitial once it may be).
        for (int i = 0; i < 300 && shell.overlay().active(); ++i) {
            shell.overlay().Back();
            shell.Pass(1.0 / 60);
        }
        EXPECT_TRUE(closed);
        shell.Pass(1.0 / 60);
        EXPECT_GT(scene.time(), held) << "the game goes on once the host's screen is gone";
    }
}

}  // namespace
