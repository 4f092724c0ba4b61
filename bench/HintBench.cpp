// The hint's search: from every board a player can reach in the shipped levels it must answer within
// one frame (16.7 ms at 60 fps), in the first of its slices; on boards larger than any shipped one it
// runs one bounded slice per frame instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/HintSearch.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSolver.h"

namespace {

struct Reachable {
    game::PourPuzzle puzzle;
    std::vector<std::vector<int>> boards;  // every ring-count state reachable from the start
};

std::vector<Reachable> ShippedBoards() {
    std::ifstream in(std::string(RINGPOUR_ASSET_DIR) + "/levelConfig1030.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<Reachable> levels;
    if (parsed.is_discarded()) return levels;
    for (const game::Leves& level : parsed.get<game::LevelData>().levels) {
        Reachable r{game::PourPuzzle::FromLevel(level), {}};
        std::set<std::vector<int>> seen{r.puzzle.start};
        r.boards.push_back(r.puzzle.start);
        const int n = static_cast<int>(r.puzzle.start.size());
        for (size_t head = 0; head < r.boards.size(); ++head) {
            // A won board ends the level: nothing is reachable past it.
            if (game::LevelSolver::IsWon(r.puzzle, r.boards[head])) continue;
            for (int from = 0; from < n; ++from)
                for (int to = 0; to < n; ++to) {
                    std::vector<int> next = r.boards[head];
                    if (game::LevelSolver::Pour(r.puzzle, next, {from, to}) > 0 && seen.insert(next).second)
                        r.boards.push_back(next);
                }
        }
        levels.push_back(std::move(r));
    }
    return levels;
}

// One pass asks for a hint from every reachable board of every shipped level, as a press of the
// button does: the search's first slice. "worst_ms" is the slowest single answer of the pass,
// "unanswered" the boards whose answer needed a second slice (0 means every one fit in one frame),
// "most_states" the largest search among them.
void BM_HintFromEveryReachableBoard(benchmark::State& state) {
    const std::vector<Reachable> levels = ShippedBoards();
    if (levels.empty()) {
        state.SkipWithError("the shipped level list could not be read");
        return;
    }
    game::HintSearch search;
    double worst = 0;
    int unanswered = 0;
    int mostStates = 0;
    size_t boards = 0;
    for (auto _ : state) {
        worst = 0;
        unanswered = 0;
        boards = 0;
        for (const Reachable& level : levels)
            for (const std::vector<int>& board : level.boards) {
                const auto begin = std::chrono::steady_clock::now();
                search.Begin(level.puzzle, board);
                const game::HintSearch::Status status = search.Step();
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
                worst = std::max(worst, took.count());
                unanswered += status == game::HintSearch::Status::Searching ? 1 : 0;
                mostStates = std::max(mostStates, search.states());
                ++boards;
                benchmark::DoNotOptimize(status);
            }
    }
    state.counters["boards"] = static_cast<double>(boards);
    state.counters["worst_ms"] = worst;
    state.counters["unanswered"] = unanswered;
    state.counters["most_states"] = mostStates;
}
BENCHMARK(BM_HintFromEveryReachableBoard)->Unit(benchmark::kMillisecond);

// Eight pillars of height 10 holding 7, 3, 9, 5, 8 rings, with a target no pillar can hold, so the
// search walks every reachable board before it can say that no win is left: far past any shipped
// board. One slice is what a frame pays; "slices" is how many frames the whole answer takes, up to
// the bound.
game::PourPuzzle LargeBoard() {
    return {std::vector<int>(8, 10), {11, 0, 0, 0, 0, 0, 0, 0}, {7, 3, 9, 5, 8, 0, 0, 0}};
}

void BM_HintSliceOnALargeBoard(benchmark::State& state) {
    const game::PourPuzzle board = LargeBoard();
    game::HintSearch search;
    for (auto _ : state) {
        state.PauseTiming();
        search.Begin(board, board.start);
        search.Step();  // past the first slice, where the table is already large
        state.ResumeTiming();
        benchmark::DoNotOptimize(search.Step());
    }
}
BENCHMARK(BM_HintSliceOnALargeBoard)->Unit(benchmark::kMillisecond);

void BM_HintWholeAnswerOnALargeBoard(benchmark::State& state) {
    const game::PourPuzzle board = LargeBoard();
    game::HintSearch search;
    int slices = 0;
    for (auto _ : state) {
        search.Begin(board, board.start);
        slices = 1;
        while (search.Step() == game::HintSearch::Status::Searching) ++slices;
        benchmark::DoNotOptimize(search.status());
    }
    state.counters["slices"] = slices;
    state.counters["states"] = search.states();
    state.counters["gave_up"] = search.status() == game::HintSearch::Status::TooLarge ? 1 : 0;
}
BENCHMARK(BM_HintWholeAnswerOnALargeBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
