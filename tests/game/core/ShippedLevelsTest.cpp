// Checks the level list and layouts that ship with the game: the configuration rules, every level
// solvable, the tutorial lessons, variety, the difficulty curve, the rewards and the layouts.
#include <gtest/gtest.h>

#include "tests/app/RunnerHarness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/ConfigValidator.h"
#include "game/core/LevelSolver.h"

namespace game {
namespace {

using testing_runner::ReadAsset;

struct SolvedLevel {
    PourPuzzle puzzle;
    SolveReport report;
    std::string signature;
};

class ShippedLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<int> markers(10);
        std::iota(markers.begin(), markers.end(), 1);  // heights 1 to 10, one marker per ring
        check_ = CheckConfigs(ReadAsset("levelConfig1030.json"), ReadAsset("PosConfig.json"), markers);
        LevelSolver solver;
        for (const Leves& level : check_.levels.levels) {
            SolvedLevel solved{PourPuzzle::FromLevel(level), {}, {}};
            solved.report = solver.Solve(solved.puzzle);
            solved.signature = LevelSolver::PatternSignature(solved.puzzle, solved.report.solution);
            solved_.push_back(std::move(solved));
        }
    }

    void SetUp() override { ASSERT_TRUE(check_.ok) << check_.error; }

    static const std::vector<Leves>& Levels() { return check_.levels.levels; }

    // Mean of `measure` over levels [begin, end).
    template <typename Measure>
    static double Mean(size_t begin, size_t end, Measure measure) {
        double sum = 0;
        for (size_t i = begin; i < end; ++i) sum += measure(solved_[i].report);
        return sum / static_cast<double>(end - begin);
    }

    static ConfigCheck check_;
    static std::vector<SolvedLevel> solved_;
};

ConfigCheck ShippedLevelsTest::check_;
std::vector<SolvedLevel> ShippedLevelsTest::solved_;

TEST_F(ShippedLevelsTest, ListsAtLeastAHundredModestLevels) {
    EXPECT_GE(Levels().size(), 100u);
    for (size_t i = 0; i < Levels().size(); ++i) {
        const std::vector<rows>& pillars = Levels()[i].rows;
        EXPECT_GE(pillars.size(), 2u) << "level " << i + 1;
        EXPECT_LE(pillars.size(), 6u) << "level " << i + 1;
        int rings = 0;
        for (const rows& pillar : pillars) {
            EXPECT_LE(pillar.circle, pillar.tall) << "level " << i + 1;
            rings += pillar.circle;
        }
        EXPECT_LE(rings, 30) << "level " << i + 1;
    }
}

TEST_F(ShippedLevelsTest, EveryLevelIsSolvableAndNotWonAtTheStart) {
    for (size_t i = 0; i < solved_.size(); ++i) {
        EXPECT_TRUE(solved_[i].report.solvable) << "level " << i + 1;
        EXPECT_GE(solved_[i].report.optimalMoves, 1) << "level " << i + 1;
    }
}

TEST_F(ShippedLevelsTest, TutorialLevelsAreWonOnlyByTheMovesTheHandShows) {
    ASSERT_GE(solved_.size(), 3u);
    const std::vector<PourMove> lessons[] = {{{0, 1}}, {{2, 0}}, {{1, 2}, {3, 0}}};
    const size_t pillars[] = {2, 3, 4};
    const uint64_t optimalLists[] = {1, 1, 2};  // level 3's two moves touch different pillars
    for (size_t i = 0; i < 3; ++i) {
        const SolvedLevel& level = solved_[i];
        EXPECT_EQ(level.puzzle.capacity.size(), pillars[i]) << "level " << i + 1;
        EXPECT_EQ(level.report.solution, lessons[i]) << "level " << i + 1;
        EXPECT_EQ(level.report.optimalSolutions, optimalLists[i]) << "level " << i + 1;
    }

    // The other order of level 3's moves is its other optimal solution.
    const PourPuzzle& third = solved_[2].puzzle;
    std::vector<int> counts = third.start;
    EXPECT_GT(LevelSolver::Pour(third, counts, {3, 0}), 0);
    EXPECT_FALSE(LevelSolver::IsWon(third, counts));
    EXPECT_GT(LevelSolver::Pour(third, counts, {1, 2}), 0);
    EXPECT_TRUE(LevelSolver::IsWon(third, counts));

    // At levels 1 and 2 no other first move wins.
    for (size_t i = 0; i < 2; ++i) {
        const PourPuzzle& puzzle = solved_[i].puzzle;
        const int n = static_cast<int>(puzzle.capacity.size());
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                std::vector<int> after = puzzle.start;
                if (PourMove{from, to} == lessons[i][0] || LevelSolver::Pour(puzzle, after, {from, to}) == 0) continue;
                EXPECT_FALSE(LevelSolver::IsWon(puzzle, after)) << "level " << i + 1 << ": " << from << "->" << to;
            }
    }
}

// The lessons forgive a wrong move: none leads into a dead end, and after any first move the win
// is at most two moves further than the lesson's own.
TEST_F(ShippedLevelsTest, TutorialLevelsForgiveAWrongMove) {
    ASSERT_GE(solved_.size(), 3u);
    LevelSolver solver;
    for (size_t i = 0; i < 3; ++i) {
        const SolvedLevel& level = solved_[i];
        EXPECT_EQ(level.report.deadEndStates, 0) << "level " << i + 1;
        const int n = static_cast<int>(level.puzzle.capacity.size());
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                PourPuzzle after = level.puzzle;
                if (LevelSolver::Pour(level.puzzle, after.start, {from, to}) == 0) continue;
                const SolveReport rest = solver.Solve(after);
                ASSERT_TRUE(rest.solvable) << "level " << i + 1 << ": " << from << "->" << to;
                EXPECT_LE(rest.optimalMoves + 1, level.report.optimalMoves + 2)
                    << "level " << i + 1 << ": " << from << "->" << to;
            }
    }
}

// A player meets the first trap early, and traps keep coming: no long stretch without one.
TEST_F(ShippedLevelsTest, DeadEndsComeEarlyAndKeepComing) {
    size_t first = solved_.size();
    for (size_t i = 0; i < solved_.size() && first == solved_.size(); ++i)
        if (solved_[i].report.deadEndStates > 0) first = i;
    EXPECT_LT(first, 8u) << "the first level with a dead end is level " << first + 1;
    size_t withoutTrap = 0;
    for (size_t i = first; i < solved_.size(); ++i) {
        withoutTrap = solved_[i].report.deadEndStates > 0 ? 0 : withoutTrap + 1;
        EXPECT_LE(withoutTrap, 3u) << "levels without a dead end up to level " << i + 1;
    }
}

TEST_F(ShippedLevelsTest, NeighboursNeverShareASolutionPattern) {
    for (size_t i = 1; i < solved_.size(); ++i)
        EXPECT_NE(solved_[i].signature, solved_[i - 1].signature) << "levels " << i << " and " << i + 1;
}

TEST_F(ShippedLevelsTest, DifficultyRisesOverTheList) {
    const size_t n = solved_.size();
    const size_t third = n / 3;
    auto wrong = [](const SolveReport& r) { return r.wrongMoveDensity; };
    auto deadEnds = [](const SolveReport& r) { return r.deadEndDensity; };
    auto moves = [](const SolveReport& r) { return static_cast<double>(r.optimalMoves); };
    EXPECT_GT(Mean(n - third, n, wrong), Mean(0, third, wrong));
    EXPECT_GT(Mean(n - third, n, deadEnds), Mean(0, third, deadEnds));
    EXPECT_GT(Mean(n - third, n, moves), Mean(0, third, moves));
    EXPECT_GT(Mean(third, n - third, wrong), Mean(0, third, wrong));  // and the middle lies between
    EXPECT_LT(Mean(third, n - third, wrong), Mean(n - third, n, wrong));

    // Relief: now and then a level is markedly easier than the one before it.
    int reliefs = 0;
    for (size_t i = 4; i < n; ++i)
        reliefs += solved_[i].report.wrongMoveDensity + 0.05 < solved_[i - 1].report.wrongMoveDensity ? 1 : 0;
    EXPECT_GE(reliefs, static_cast<int>(n / 10));
}

TEST_F(ShippedLevelsTest, RewardsRiseAndTheSkinBarFillsEveryThreeToFiveLevels) {
    int lastAward = 0;
    int offers = 0;
    for (size_t i = 0; i < Levels().size(); ++i) {
        const Leves& level = Levels()[i];
        EXPECT_GE(level.award, std::max(20, lastAward)) << "level " << i + 1;
        EXPECT_LE(level.award, 100) << "level " << i + 1;
        lastAward = level.award;
        EXPECT_TRUE(level.boost == 0 || level.boost == 3 || level.boost == 5) << "level " << i + 1;
        offers += level.boost != 0 ? 1 : 0;
    }
    EXPECT_EQ(Levels().front().award, 20);
    EXPECT_EQ(Levels().back().award, 100);
    EXPECT_GT(offers * 4, static_cast<int>(Levels().size()) * 3);  // mostly an offer
    EXPECT_LT(offers, static_cast<int>(Levels().size()));          // but not always

    // The bar adds each win's share as a float and is full at 1 or more, then starts empty.
    float fill = 0;
    int sinceFull = 0;
    for (size_t i = 0; i < Levels().size(); ++i) {
        fill += Levels()[i].process;
        ++sinceFull;
        if (fill >= 1.0f) {
            EXPECT_GE(sinceFull, 3) << "full at level " << i + 1;
            EXPECT_LE(sinceFull, 5) << "full at level " << i + 1;
            fill = 0;
            sinceFull = 0;
        }
    }
    EXPECT_LE(sinceFull, 5);
}

// The game's camera: at (0, 6.5, -13), pitched 20 degrees down, vertical field of view 40
// degrees, 1080 x 1920 screen. Returns the screen x of a world point.
double ScreenX(const TransformItem& place) {
    const double pitch = 20 * std::numbers::pi / 180;
    const double depth = -(place.posy - 6.5) * std::sin(pitch) + (place.posz + 13) * std::cos(pitch);
    return 540 + 540 * place.posx / (depth * std::tan(pitch) * 0.5625);
}

TEST_F(ShippedLevelsTest, LayoutsFitTheScreenAndTheTutorialHands) {
    const std::vector<ColumnCountsItem>& entries = check_.layout.columnCounts;
    ASSERT_EQ(entries.size(), 5u);  // 2 to 6 pillars
    for (size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].columnCount, 1);
        const std::vector<TransformItem>& places = entries[k].transform;
        ASSERT_EQ(places.size(), k + 2);
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_LT(std::abs(ScreenX(places[i]) - 540), 470) << k + 2 << " pillars, place " << i;
            EXPECT_EQ(places[i].posy, 0);
            if (k + 2 <= 4) {
                EXPECT_EQ(places[i].rotx, 0) << k + 2 << " pillars, place " << i;
            }
            for (size_t j = i + 1; j < places.size(); ++j) {
                const double gap = std::hypot(places[i].posx - places[j].posx, places[i].posz - places[j].posz);
                EXPECT_GE(gap, 0.95) << k + 2 << " pillars, places " << i << " and " << j;
            }
        }
    }
    // The fingertip sits 35 pixels left of the hand, whose x is relative to the screen centre.
    const std::vector<std::vector<double>> handX = {{-98, 165}, {-215, (298 - 215) / 2.0, 298}, {-300, -84, 149, 369}};
    for (size_t k = 0; k < handX.size(); ++k)
        for (size_t i = 0; i < handX[k].size(); ++i)
            EXPECT_NEAR(ScreenX(entries[k].transform[i]), 540 + handX[k][i] - 35, 8)
                << k + 2 << " pillars, place " << i;
}

}  // namespace
}  // namespace game
