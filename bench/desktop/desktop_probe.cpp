// The desktop game with a chosen board, for measuring and for pictures (not a test):
//   desktop_probe frames [--levels F --layout F] [--script F] [--frames N] [--size WxH]
//       plays the script headless, then draws N frames offscreen on the virtual clock and prints the
//       frame times: game logic, draw submission, and the whole frame until the picture is finished;
//   desktop_probe shot --out PNG [--levels F --layout F] [--script F] [--size WxH] [--overlay KIND]
//       a screenshot of any size, optionally with the desktop host's video, interstitial or rating
//       screen over it (1.2 s into it);
//   desktop_probe window [--levels F --layout F] [--data-dir D] [--seed N]
//       the windowed game on that board (RINGPOUR_EXIT_AFTER_SECONDS ends it by itself);
//   desktop_probe window-frames [--levels F --layout F] [--data-dir D] [--frames N] [--size WxH]
//       the windowed game at that size: presses Play, then keeps rings moving (the board keys lift
//       and drop the top ring of the first pillars) and prints the time of each frame the window
//       drew, from the start of the pass to the end of its present (swap included); --hold S keeps
//       the window up S seconds more with its last frame (for a screenshot of the display);
//   desktop_probe still [--wins N] [--size WxH]
//       the solver wins N shipped levels headless, then the board stands still for 60 s of virtual
//       time: prints how many of those frames the window would draw (the frame's description changed
//       or showed something moving) and how many it would spend busy (a shown tween or a timed
//       sequence running).
// --levels and --layout replace the shipped level and layout configurations.
#include <SDL.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/runner/DemoPlayer.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FrameDescriber.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/DesktopShell.h"
#include "app/desktop/ScreenshotRun.h"
#include "game/art/SpriteArt.h"
#include "platform/files/FolderFiles.h"
#include "platform/desktop/host/HostOverlay.h"
#include "platform/desktop/input/Letterbox.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/desktop/render/GlCallCounter.h"
#include "platform/desktop/render/OffscreenGl.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Args {
    std::string mode, levels, layout, script, out, dataDir, overlay;
    int frames = 120;
    int holdMs = 0;
    double holdSeconds = 0;
    std::string size;
    int wins = 1000;
    int width = 540, height = 960;
    uint64_t seed = 20261222;
};

// The probe's command line: a mode, then options; a bad one is named with its value (status 2).
std::optional<int> Parse(int argc, char** argv, Args& a) {
    CLI::App cli("The game with a chosen board, for frame times, screenshots of any size and timed windowed runs.",
                 "desktop_probe");
    cli.add_option("mode", a.mode, "what to measure")
        ->required()
        ->check(CLI::IsMember({"frames", "shot", "window", "window-frames", "still"}));
    cli.add_option("--levels", a.levels, "a level configuration in place of the shipped one");
    cli.add_option("--layout", a.layout, "a layout configuration in place of the shipped one");
    cli.add_option("--script", a.script, "a scenario script to run first");
    cli.add_option("--out", a.out, "the PNG that shot writes");
    cli.add_option("--data-dir", a.dataDir, "where the window's data lives");
    cli.add_option("--overlay", a.overlay, "a host screen drawn over the shot (video, interstitial, rating)");
    cli.add_option("--frames", a.frames, "frames to time")->check(app::WholeNumber(1));
    cli.add_option("--wins", a.wins, "wins before the still board")->check(app::WholeNumber(0));
    cli.add_option("--hold", a.holdSeconds, "seconds to keep the window up")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", a.seed, "seed of the random draws")->check(app::WholeNumber(0));
    cli.add_option("--size", a.size, "the frame's size")
        ->check(CLI::Validator(
            [&a](std::string& text) -> std::string {
                char end = 0;
                if (std::sscanf(text.c_str(), "%dx%d%c", &a.width, &a.height, &end) != 2 || a.width <= 0 || a.height <= 0)
                    return "Value " + text + " is not WIDTHxHEIGHT";
                return {};
            },
            "WxH"));
    const std::optional<int> status = app::ParseCommandLine(cli, argc, argv, std::cout, std::cerr);
    a.holdMs = static_cast<int>(a.holdSeconds * 1000);
    return status;
}

// An asset folder that is the shipped one, but with the given configurations.
std::string AssetFolder(const Args& a) {
    if (a.levels.empty() && a.layout.empty()) return RINGPOUR_ASSET_DIR;
    std::string pattern = (fs::temp_directory_path() / "ringpour-probe-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const fs::path dir = mkdtemp(buffer.data());
    for (const auto& entry : fs::directory_iterator(RINGPOUR_ASSET_DIR))
        fs::create_symlink(entry.path(), dir / entry.path().filename());
    auto place = [&](const std::string& file, const char* name) {
        if (file.empty()) return;
        fs::remove(dir / name);
        fs::create_symlink(fs::absolute(file), dir / name);
    };
    place(a.levels, "levelConfig1030.json");
    place(a.layout, "PosConfig.json");
    return dir.string();
}

// The headless game on the chosen board, after the script (or just started, a second in).
struct ScriptedGame {
    std::ostringstream trace;
    runner::ScenarioRunner runner;

    ScriptedGame(const Args& a, const std::string& assets) : runner(Options(a, assets), trace) {}
    static runner::ScenarioRunner::Options Options(const Args& a, const std::string& assets) {
        runner::ScenarioRunner::Options o;
        o.assetDir = assets;
        o.seed = a.seed;
        return o;
    }
    bool Play(const std::string& path) {
        if (!path.empty()) {
            std::ifstream in(path);
            if (!in || runner.Run(in) != 0) {
                const std::string t = trace.str();
                std::cerr << "desktop_probe: the script failed\n" << t.substr(t.size() > 600 ? t.size() - 600 : 0);
                return false;
            }
        }
        if (!runner.session().running()) {
            runner.Execute("start");
            runner.Execute("advance 1");
        }
        return runner.session().running();
    }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

int Frames(const Args& a, const std::string& assets) {
    ScriptedGame game(a, assets);
    if (!game.Play(a.script)) return 1;
    runner::ScenarioRunner& r = game.runner;
    std::string error, fontError;
    auto gl = platform::desktop::OffscreenGl::Create(platform::desktop::OffscreenGl::Api::Core33, error);
    if (!gl) {
        std::cerr << "desktop_probe: " << error << "\n";
        return 1;
    }
    bench::CountGlCalls();
    auto renderer = platform::gl::FrameRenderer::Create(platform::gl::GlslDialect::Core33, error);
    if (!renderer) return 1;
    engine::FrameDescriber describer;
    if (!describer.OpenFont(r.files(), fontError)) std::cerr << "desktop_probe: labels are not drawn: " << fontError << "\n";
    game::SpriteArt::Install(describer.sprites());
    describer.SetResources(&r.session().resources());
    const platform::desktop::Letterbox box({a.width, a.height}, {a.width, a.height});
    std::vector<double> logic, submit, whole;
    platform::gl::FrameRenderer::Stats last;
    bench::GlCalls firstCalls, lastCalls;
    long uploadsAfterFirst = 0;
    for (int i = 0; i < a.frames + 5; ++i) {
        const auto t0 = Clock::now();
        r.Advance(1.0 / 60.0);
        const auto t1 = Clock::now();
        const bench::GlCalls before = bench::GlCallTotals();
        renderer->DrawAllNextFrame();  // every frame a full one, as when the board moves
        // Submission counts describing the frame (its 3D list and UI) and issuing its commands.
        const engine::FrameDescription& frame = describer.Describe(r.session().scene(), box.viewportSize());
        const double describeMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
        const auto stats = renderer->Render(frame);
        lastCalls = bench::GlCallTotals() - before;
        if (i == 0) firstCalls = lastCalls;
        else uploadsAfterFirst += lastCalls.textureUploads;
        last = stats;
        glFinish();
        const auto t2 = Clock::now();
        if (i < 5) {
            std::printf("warm-up frame %d: %.1f ms\n", i, std::chrono::duration<double, std::milli>(t2 - t0).count());
            continue;  // first frames fill the caches
        }
        logic.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        submit.push_back(describeMs + stats.submitMilliseconds);
        whole.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    std::printf("renderer: %s, %d x %d, %d frames\n", gl->RendererName().c_str(), box.viewportSize().x,
                box.viewportSize().y, a.frames);
    std::printf("per frame: %d meshes in %d draw calls, %lld triangles, %d UI elements\n", last.meshes, last.drawCalls,
                last.triangles, last.uiElements);
    std::printf("UI: %d quads in %d draw calls\n", last.uiQuads, last.uiDrawCalls);
    std::printf("GL calls, first frame: %ld draws, %ld state changes, %ld texture uploads, %ld buffer uploads\n",
                firstCalls.draws, firstCalls.stateChanges, firstCalls.textureUploads, firstCalls.bufferUploads);
    std::printf("GL calls, last frame: %ld draws, %ld state changes, %ld texture uploads, %ld buffer uploads\n",
                lastCalls.draws, lastCalls.stateChanges, lastCalls.textureUploads, lastCalls.bufferUploads);
    std::printf("texture uploads after the first frame: %ld in %d frames\n", uploadsAfterFirst, a.frames + 4);
    for (auto& [name, v] : std::map<std::string, std::vector<double>*>{{"1 game logic", &logic}, {"2 draw submission", &submit}, {"3 whole frame", &whole}})
        std::printf("%-18s median %7.3f ms   p95 %7.3f ms   max %7.3f ms\n", name.c_str() + 2, Percentile(*v, 0.5),
                    Percentile(*v, 0.95), Percentile(*v, 1.0));
    return 0;
}

int Shot(const Args& a, const std::string& assets) {
    ScriptedGame game(a, assets);
    if (!game.Play(a.script)) return 1;
    std::unique_ptr<platform::desktop::HostOverlay> overlay;
    if (!a.overlay.empty()) {
        using Kind = platform::desktop::HostOverlay::Kind;
        overlay = std::make_unique<platform::desktop::HostOverlay>();
        overlay->Show(a.overlay == "video" ? Kind::Video : a.overlay == "interstitial" ? Kind::Interstitial : Kind::Rating, {});
        overlay->Update(1.2);
    }
    std::string error;
    const engine::RgbaImage image =
        app::desktop::ScreenshotRun::Render(game.runner, {a.width, a.height}, error, overlay.get());
    if (image.empty() || !platform::gl::PngFile::Write(a.out, image, error)) {
        std::cerr << "desktop_probe: " << error << "\n";
        return 1;
    }
    return 0;
}

app::desktop::DesktopOptions WindowOptions(const Args& a, const std::string& assets) {
    app::desktop::DesktopOptions w;
    w.assetDir = assets;
    w.dataDir = a.dataDir;
    w.seed = a.seed;
    w.width = a.width;
    w.height = a.height;
    return w;
}

int WindowFrames(const Args& a, const std::string& assets) {
    app::desktop::DesktopShell shell(WindowOptions(a, assets));
    if (!shell.Open()) return 1;
    app::AppCore& core = shell.core();
    auto pass = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            for (SDL_Event e; SDL_PollEvent(&e);) shell.HandleEvent(e);
            shell.Pass(1.0 / 60.0);
        }
    };
    pass(0.5);
    engine::Scene& scene = core.session().scene();
    engine::GameObject* play = scene.FindActive("startBtn");
    const std::optional<glm::vec2> at = play ? scene.events().ScreenPointOf(*play) : std::nullopt;
    if (!at) {
        std::cerr << "desktop_probe: no Play button\n";
        return 1;
    }
    core.Event(app::AppEvent::Pointer(app::AppEvent::Type::Press, *at));
    core.Event(app::AppEvent::Pointer(app::AppEvent::Type::Release, *at));
    pass(2.0);
    // A tap lifts a pillar's top ring, the next one drops it back: something moves in every frame.
    std::vector<double> frames;
    const char keys[] = {'1', '1', '2', '2', '3', '3'};
    for (int i = 0; static_cast<int>(frames.size()) < a.frames && i < a.frames * 4; ++i) {
        for (SDL_Event e; SDL_PollEvent(&e);) shell.HandleEvent(e);
        if (i % 20 == 0) core.Event(app::AppEvent::KeyDown(keys[(i / 20) % std::size(keys)]));
        const long long before = shell.framesDrawn();
        const auto t0 = Clock::now();
        shell.Pass(1.0 / 60.0);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (shell.framesDrawn() > before) {
            frames.push_back(ms);
            std::printf("frame-ms %.3f\n", ms);
        }
    }
    std::printf("window frames at %d x %d: %zu drawn while rings move\n", a.width, a.height, frames.size());
    std::printf("whole frame with present   median %7.3f ms   p95 %7.3f ms   max %7.3f ms\n", Percentile(frames, 0.5),
                Percentile(frames, 0.95), Percentile(frames, 1.0));
    std::fflush(stdout);
    // The window stays up with its last frame for a screenshot taken from the display.
    for (const auto end = Clock::now() + std::chrono::milliseconds(a.holdMs); Clock::now() < end; SDL_Delay(10))
        for (SDL_Event e; SDL_PollEvent(&e);) shell.HandleEvent(e);
    return frames.empty() ? 1 : 0;
}

int Still(const Args& a) {
    runner::DemoPlayer::Options o;
    o.assetDir = RINGPOUR_ASSET_DIR;
    o.levels = a.wins;
    int won = 0;
    o.afterLevel = [&](engine::Scene& scene) {
        if (++won < a.wins) return;
        constexpr int kFrames = 60 * 60;
        // What the window compares: the frame's description, with the game's font and pictures.
        const platform::FolderFiles files{RINGPOUR_ASSET_DIR};
        engine::FrameDescriber describer;
        std::string fontError;
        if (!describer.OpenFont(files, fontError)) std::cerr << "desktop_probe: labels are not drawn: " << fontError << "\n";
        game::SpriteArt::Install(describer.sprites());
        describer.SetResources(&scene.resources());
        const glm::ivec2 size{a.width, a.height};
        engine::FrameDescription last = describer.Describe(scene, size);
        int drawn = 0, busy = 0;
        for (int i = 0; i < kFrames; ++i) {
            scene.Tick(1.0 / 60.0);
            const engine::FrameDescription& frame = describer.Describe(scene, size);
            if (!frame.SamePicture(last) || frame.animating()) ++drawn;
            last = frame;
            if (scene.tweens().ShownCount() > 0 || scene.coroutines().RunningCount() > 0) ++busy;
        }
        std::printf("after %d wins, a still board for %d frames: %d drawn, %d busy; %d tweens alive, %d objects\n",
                    won, kFrames, drawn, busy, scene.tweens().ActiveCount(), scene.ObjectCount());
    };
    std::ostringstream out;
    if (runner::DemoPlayer(o).Play(out) != 0) {
        std::cerr << "desktop_probe: the demo failed\n" << out.str().substr(out.str().size() > 600 ? out.str().size() - 600 : 0);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (const std::optional<int> status = Parse(argc, argv, a)) return *status;
    const std::string assets = AssetFolder(a);
    int status = 0;
    if (a.mode == "frames") status = Frames(a, assets);
    else if (a.mode == "shot") status = Shot(a, assets);
    else if (a.mode == "still") status = Still(a);
    else if (a.mode == "window-frames") status = WindowFrames(a, assets);
    else status = app::desktop::RunWindowed(WindowOptions(a, assets));
    if (assets != RINGPOUR_ASSET_DIR) fs::remove_all(assets);
    return status;
}
