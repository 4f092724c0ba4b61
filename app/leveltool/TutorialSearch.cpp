#include "app/leveltool/TutorialSearch.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "app/leveltool/RandomPlayer.h"
#include "game/core/GuideLesson.h"

namespace leveltool {
namespace {

using game::PourMove;
using MoveList = std::vector<PourMove>;

constexpr int kRingSlack = 4;  // rings above the preferred count still worth trying

// Steps `digits` to the next combination with low <= digit <= high, the first digit fastest;
// false after the last one.
bool Advance(std::vector<int>& digits, const std::vector<int>& low, const std::vector<int>& high) {
    // Works like a counter: with digits from 2 to 5, {5, 2} becomes {2, 3}. After the last
    // combination every digit is back at its low value.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < high[i]) {
            ++digits[i];
            return true;
        }
        digits[i] = low[i];
    }
    return false;
}

// Every move list of at most `depth` moves that ends in a win; a win ends the list, as it ends
// the level.
void CollectWins(const game::BoardModel& board, MoveList& path, int depth, std::vector<MoveList>& wins) {
    if (board.Won()) {
        wins.push_back(path);
        return;
    }
    if (depth == 0) return;
    for (const PourMove& move : board.LegalPours()) {
        game::BoardModel next = board;
        next.MakePour(move);
        path.push_back(move);
        CollectWins(next, path, depth - 1, wins);
        path.pop_back();
    }
}

std::vector<MoveList> WinsWithin(const game::Leves& level, int depth) {
    MoveList path;
    std::vector<MoveList> wins;
    CollectWins(game::BoardModel::FromLevel(level), path, depth, wins);
    return wins;
}

// Pours of `moves` that leave rings behind on the source: harder to follow than a whole stack.
int PartialPours(const game::Leves& level, const MoveList& moves) {
    game::BoardModel board = game::BoardModel::FromLevel(level);
    int partial = 0;
    for (const PourMove& move : moves) {
        board.MakePour(move);
        partial += board.Rings(move.from) > 0 ? 1 : 0;
    }
    return partial;
}

}  // namespace

std::vector<Lesson> TutorialSearch::Lessons() {
    // The moves each tutorial level's hand teaches, as the guide's own lessons name them.
    const auto taught = [](int level) { return game::GuideLesson::ForLevel(level)->moves; };
    const MoveList third = taught(3);
    return {
        {2, {taught(1)}, 3},
        {3, {taught(2)}, 4},
        // Level 3's two pours win in either order.
        {4, {third, {third[1], third[0]}}, 6},
    };
}

std::optional<RatedLevel> TutorialSearch::Find(const Lesson& lesson, game::LevelSolver& solver) const {
    const size_t n = static_cast<size_t>(lesson.pillars);
    std::vector<int> heights(n, kMinHeight);
    std::optional<RatedLevel> best;
    int bestScore = 0;
    do {
        std::vector<int> start(n, 0);
        do {
            // In a do-while, continue goes to the condition, so a skipped start still advances.
            // The first lesson prefers 3 rings and so allows up to 7.
            if (std::accumulate(start.begin(), start.end(), 0) > lesson.preferredRings + kRingSlack) continue;
            std::optional<game::Leves> board = Board(lesson, heights, start);
            if (!board) continue;
            RatedLevel candidate = RatedLevel::Rate(std::move(*board), solver);
            if (!Qualifies(lesson, candidate)) continue;
            const int score = Score(lesson, candidate);
            // Strictly lower, so of boards with equal scores the one met first stays.
            if (!best || score < bestScore) {
                best = std::move(candidate);
                bestScore = score;
            }
        } while (Advance(start, std::vector<int>(n, 0), heights));
    } while (Advance(heights, std::vector<int>(n, kMinHeight), std::vector<int>(n, kMaxHeight)));
    return best;
}

std::optional<game::Leves> TutorialSearch::Board(const Lesson& lesson, const std::vector<int>& heights,
                                                 const std::vector<int>& start) const {
    // The targets are what the lesson leaves on the pillars it pours onto.
    game::BoardModel board(heights, {}, start);
    for (const PourMove& move : lesson.optimalLists.front())
        if (board.MakePour(move) == 0) return std::nullopt;
    game::Leves level;
    for (size_t i = 0; i < heights.size(); ++i) level.rows.push_back({heights[i], 0, start[i]});
    for (const PourMove& move : lesson.optimalLists.front())
        level.rows[static_cast<size_t>(move.to)].target = board.Rings(move.to);
    return level;
}

bool TutorialSearch::Qualifies(const Lesson& lesson, const RatedLevel& candidate) const {
    const game::SolveReport& report = candidate.report;
    const int length = static_cast<int>(lesson.optimalLists.front().size());
    if (report.optimalMoves != length || report.optimalSolutions != lesson.optimalLists.size()) return false;
    if (report.deadEndStates > 0) return false;  // a lesson forgives a wrong move
    const std::vector<MoveList> wins = WinsWithin(candidate.level, length);
    return std::all_of(wins.begin(), wins.end(), [&](const MoveList& win) {
        return std::find(lesson.optimalLists.begin(), lesson.optimalLists.end(), win) != lesson.optimalLists.end();
    });
}

int TutorialSearch::Score(const Lesson& lesson, const RatedLevel& candidate) const {
    const int length = static_cast<int>(lesson.optimalLists.front().size());
    const game::PourPuzzle puzzle = game::PourPuzzle::FromLevel(candidate.level);
    const int nearWins = static_cast<int>(WinsWithin(candidate.level, length + 1).size() - lesson.optimalLists.size());
    const int heights = std::accumulate(puzzle.capacity.begin(), puzzle.capacity.end(), 0);
    // A lesson forgives a wrong move: someone tapping at random still wins soon.
    const int wandering = RandomPlayer().MedianMoves(puzzle);
    return wandering * 100 + nearWins * 1000 + PartialPours(candidate.level, lesson.optimalLists.front()) * 300 +
           std::abs(candidate.Rings() - lesson.preferredRings) * 50 + heights;
}

}  // namespace leveltool
