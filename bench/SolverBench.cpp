// Solving the whole shipped level list: what a check of every level at start-up, or a pass of
// the level tool, costs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/LevelData.h"
#include "game/core/LevelSolver.h"

namespace {

// Returns an empty list when the file can't be read or parsed, which both benchmarks turn into a
// skip with an error.
std::vector<game::PourPuzzle> ShippedPuzzles() {
    std::ifstream in(std::string(RINGPOUR_ASSET_DIR) + "/levelConfig1030.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions switched off, bad JSON gives a discarded value instead of throwing. A file
    // that fails to open leaves the text empty and ends the same way.
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<game::PourPuzzle> puzzles;
    if (parsed.is_discarded()) return puzzles;
    for (const game::Leves& level : parsed.get<game::LevelData>().levels)
        puzzles.push_back(game::PourPuzzle::FromLevel(level));
    return puzzles;
}

void BM_SolveShippedLevels(benchmark::State& state) {
    // Loading happens before the timed loop, so only solving is measured.
    const std::vector<game::PourPuzzle> puzzles = ShippedPuzzles();
    if (puzzles.empty()) {
        state.SkipWithError("the shipped level list could not be read");
        return;
    }
    // One solver serves all puzzles and passes, so whatever buffers it keeps are reused.
    game::LevelSolver solver;
    int64_t states = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter shows the states of one pass over the list and not a
        // sum that grows with the iteration count.
        states = 0;
        for (const game::PourPuzzle& puzzle : puzzles) {
            const game::SolveReport report = solver.Solve(puzzle);
            states += report.reachableStates;
            // Keeps the compiler from discarding a result that nothing else reads.
            benchmark::DoNotOptimize(report.optimalMoves);
        }
    }
    state.counters["levels"] = static_cast<double>(puzzles.size());
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolveShippedLevels)->Unit(benchmark::kMillisecond);

// The same with a new solver per level, so every search starts with empty buffers.
void BM_SolveShippedLevelsFreshSolver(benchmark::State& state) {
    const std::vector<game::PourPuzzle> puzzles = ShippedPuzzles();
    if (puzzles.empty()) {
        state.SkipWithError("the shipped level list could not be read");
        return;
    }
    for (auto _ : state)
        for (const game::PourPuzzle& puzzle : puzzles) {
            // Built inside the timed loop, so its construction and destruction count towards the
            // time.
            game::LevelSolver solver;
            benchmark::DoNotOptimize(solver.Solve(puzzle).optimalMoves);
        }
}
BENCHMARK(BM_SolveShippedLevelsFreshSolver)->Unit(benchmark::kMillisecond);

}  // namespace
