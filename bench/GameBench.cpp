// Speed of the headless game: a frame during a move, the 3D draw list of a full board, building a
// board, and a whole level played in virtual time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/ScenarioRunner.h"
#include "engine/render/MeshDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace {

// Six pillars of capacity 10 holding 5 rings each (30 rings); the last pillar wants 10.
std::string SixPillarLevels() {
    nlohmann::json level{{"level", 1}, {"award", 10}, {"boost", 3}, {"process", 0.2}, {"rows", nlohmann::json::array()}};
    for (int i = 0; i < 6; ++i) level["rows"].push_back({{"tall", 10}, {"target", i == 5 ? 10 : 0}, {"circle", 5}});
    return nlohmann::json{{"levels", {level, level}}}.dump();
}

// One row of pillars 1.0 apart, for 2 to 6 pillars.
std::string RowLayout() {
    nlohmann::json root{{"columnCounts", nlohmann::json::array()}};
    for (int p = 2; p <= 6; ++p) {
        nlohmann::json entry{{"columnCount", 1}, {"transform", nlohmann::json::array()}};
        for (int i = 0; i < p; ++i)
            entry["transform"].push_back({{"posx", (i - (p - 1) / 2.0)}, {"posy", 0.0}, {"posz", 0.0}, {"rotx", 0}});
        root["columnCounts"].push_back(entry);
    }
    return root.dump();
}

struct BenchGame {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ringpour-bench";
    std::ostringstream trace;
    std::unique_ptr<runner::ScenarioRunner> runner;

    BenchGame() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "levels.json") << SixPillarLevels();
        std::ofstream(dir / "layout.json") << RowLayout();
        runner::ScenarioRunner::Options o;
        o.assetDir = RINGPOUR_ASSET_DIR;
        runner = std::make_unique<runner::ScenarioRunner>(o, trace);
        runner->Execute("resource levelConfig1030 " + (dir / "levels.json").string());
        runner->Execute("resource PosConfig " + (dir / "layout.json").string());
        runner->Execute("start");
        runner->Execute("click startBtn");
        runner->Advance(0.5);
        trace.str("");
    }
    ~BenchGame() {
        runner.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_FrameDuringMove(benchmark::State& state) {
    BenchGame game;
    engine::Scene& scene = game.runner->session().scene();
    if (!game::GameManager::instance) return state.SkipWithError("the game did not start");
    game::GameManager& gm = *game::GameManager::instance;
    // Every ring of the board moving, as in the busiest moment of a move.
    for (const auto& pillar : gm.pillarsList)
        for (const auto& ring : pillar->childList)
            scene.tweens().LocalMoveAxis(*ring, 1, ring->localPosition.y + 2, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) {
        scene.Tick(1.0 / 60);
        game.trace.str("");
    }
}
BENCHMARK(BM_FrameDuringMove);

// What a renderer is handed for the 3D part of each frame (and what the window compares to decide
// whether to draw at all): the draw list of the 30-ring board, built and compared with the last one.
void BM_MeshDrawListOfFullBoard(benchmark::State& state) {
    BenchGame game;
    engine::Scene& scene = game.runner->session().scene();
    engine::MeshDrawList last = engine::MeshDrawList::Of(scene);
    for (auto _ : state) {
        engine::MeshDrawList list = engine::MeshDrawList::Of(scene);
        benchmark::DoNotOptimize(list == last);
        last = std::move(list);
    }
    state.counters["instances"] = static_cast<double>(last.instances.size());
}
BENCHMARK(BM_MeshDrawListOfFullBoard);

void BM_BuildSixPillarBoard(benchmark::State& state) {
    BenchGame game;
    engine::Scene& scene = game.runner->session().scene();
    if (!game::GameManager::instance) return state.SkipWithError("the game did not start");
    game::GameManager& gm = *game::GameManager::instance;
    for (auto _ : state) {
        gm.CreateTemp(-1);
        state.PauseTiming();
        for (const auto& pillar : gm.tempList) scene.Destroy(&pillar->gameObject());
        scene.Tick(1.0 / 60);
        game.trace.str("");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSixPillarBoard);

// A level from the first tap to the win, in virtual time; reports how many times faster than real
// time the headless game runs, on the wall clock and on the CPU clock.
void BM_ScriptedLevelToWin(benchmark::State& state) {
    double virtualSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        BenchGame game;
        const double before = game.runner->session().scene().time();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        // Pour pillar 0's five rings onto pillar 5, which then holds its 10, and let the win play out.
        for (const char* line : {"tap 0", "advance 0.7", "tap 5", "advance 4"})
            game.runner->Execute(line);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        virtualSeconds += game.runner->session().scene().time() - before;
        if (game.trace.str().find("levelComplete") == std::string::npos) state.SkipWithError("the level was not won");
    }
    state.counters["x_realtime"] = virtualSeconds / wallSeconds;
    // The same on the process's CPU clock, which a busy machine does not stretch.
    state.counters["x_realtime_cpu"] = virtualSeconds / cpuSeconds;
}
BENCHMARK(BM_ScriptedLevelToWin)->Unit(benchmark::kMillisecond);

}  // namespace
