#include "game/core/LevelSolver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

// Replays `moves` from the start: every move must be legal, and the board must be won after
// the last move and not before.
::testing::AssertionResult WinsExactlyAtTheEnd(const PourPuzzle& puzzle, const std::vector<PourMove>& moves) {
    std::vector<int> counts = puzzle.start;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (LevelSolver::IsWon(puzzle, counts)) return ::testing::AssertionFailure() << "won before move " << i;
        if (LevelSolver::Pour(puzzle, counts, moves[i]) == 0)
            return ::testing::AssertionFailure() << "move " << i << " (" << moves[i].from << "->" << moves[i].to
                                                 << ") is not legal";
    }
    if (!LevelSolver::IsWon(puzzle, counts)) return ::testing::AssertionFailure() << "not won after the last move";
    return ::testing::AssertionSuccess();
}

struct ClassicCase {
    const char* name;
    PourPuzzle puzzle;
    int optimalMoves;
};

void PrintTo(const ClassicCase& c, std::ostream* out) { *out << c.name; }

class ClassicPuzzleTest : public ::testing::TestWithParam<ClassicCase> {};

TEST_P(ClassicPuzzleTest, FindsTheKnownOptimumAndAWinningMoveList) {
    const ClassicCase& c = GetParam();
    LevelSolver solver;
    const SolveReport report = solver.Solve(c.puzzle);
    ASSERT_TRUE(report.solvable);
    EXPECT_EQ(report.optimalMoves, c.optimalMoves);
    EXPECT_EQ(report.solution.size(), static_cast<size_t>(c.optimalMoves));
    EXPECT_TRUE(WinsExactlyAtTheEnd(c.puzzle, report.solution));
    EXPECT_GE(report.optimalSolutions, 1u);
    EXPECT_EQ(report.deadEndStates, 0);  // from every state of these puzzles the split can still be made
}

INSTANTIATE_TEST_SUITE_P(
    WaterJugs, ClassicPuzzleTest,
    ::testing::Values(ClassicCase{"Split8Into4And4", {{8, 5, 3}, {4, 4, 0}, {8, 0, 0}}, 7},
                      ClassicCase{"Split12Into6And6", {{12, 8, 5}, {6, 6, 0}, {12, 0, 0}}, 7},
                      ClassicCase{"Split10Into5And5", {{10, 7, 3}, {5, 5, 0}, {10, 0, 0}}, 9},
                      ClassicCase{"Measure4InThe5", {{8, 5, 3}, {0, 4, 0}, {8, 0, 0}}, 6},
                      ClassicCase{"PartFilled19_13_7", {{19, 13, 7}, {10, 10, 0}, {0, 13, 7}}, 16}),
    [](const ::testing::TestParamInfo<ClassicCase>& info) { return info.param.name; });

TEST(LevelSolverTest, CountsTheStatesOfThe8_5_3Puzzle) {
    LevelSolver solver;
    EXPECT_EQ(solver.Solve({{8, 5, 3}, {4, 4, 0}, {8, 0, 0}}).reachableStates, 16);
}

TEST(LevelSolverTest, ReportsAnUnsolvableLevel) {
    // Every pour between heights 6, 4 and 2 moves an even number of rings: 3 never shows up.
    LevelSolver solver;
    const SolveReport report = solver.Solve({{6, 4, 2}, {3, 0, 0}, {6, 0, 0}});
    EXPECT_FALSE(report.solvable);
    EXPECT_EQ(report.optimalMoves, -1);
    EXPECT_TRUE(report.solution.empty());
    EXPECT_EQ(report.optimalSolutions, 0u);
    EXPECT_GT(report.reachableStates, 1);
    EXPECT_EQ(report.deadEndStates, report.reachableStates);
}

TEST(LevelSolverTest, ReportsALevelWonAtTheStart) {
    LevelSolver solver;
    const SolveReport report = solver.Solve({{3, 3}, {3, 0}, {3, 0}});
    EXPECT_TRUE(report.solvable);
    EXPECT_TRUE(report.wonAtStart());
    EXPECT_TRUE(report.solution.empty());
    EXPECT_EQ(report.reachableStates, 1);  // a win ends the level: nothing is explored past it
    EXPECT_EQ(report.optimalSolutions, 1u);
}

TEST(LevelSolverTest, APillarAboveItsHeightCannotReceiveUntilPouredBelowIt) {
    // Pillar 0 (height 2) starts with 3 rings and must end with 2. Clamping the start to the
    // height would call the level won at once; letting the over-full pillar receive would win
    // with 1 -> 0. The real way is to empty it (3 rings fit on pillar 1) and pour 2 back.
    const PourPuzzle puzzle{{2, 4}, {2, 0}, {3, 1}};
    LevelSolver solver;
    const SolveReport report = solver.Solve(puzzle);
    ASSERT_TRUE(report.solvable);
    EXPECT_EQ(report.optimalMoves, 2);
    EXPECT_EQ(report.solution, (std::vector<PourMove>{{0, 1}, {1, 0}}));

    std::vector<int> counts = puzzle.start;
    EXPECT_EQ(LevelSolver::Pour(puzzle, counts, {1, 0}), 0);
    EXPECT_EQ(counts, puzzle.start);
}

TEST(LevelSolverTest, MeasuresDeadEndsAndWrongMovesOfASmallBoard) {
    // Three pillars of height 2, one ring on each of the first two; the first and the last
    // pillar want one ring each. Pouring the two single rings together leaves only even stacks,
    // from which a single ring never comes back: (0,2,0), (2,0,0) and (0,0,2) are dead ends.
    // From the start, 1 -> 2 wins; 0 -> 2 gains nothing; 0 -> 1 and 1 -> 0 are traps.
    LevelSolver solver;
    const SolveReport report = solver.Solve({{2, 2, 2}, {1, 0, 1}, {1, 1, 0}});
    ASSERT_TRUE(report.solvable);
    EXPECT_EQ(report.solution, (std::vector<PourMove>{{1, 2}}));
    EXPECT_EQ(report.optimalSolutions, 1u);
    EXPECT_EQ(report.reachableStates, 6);
    EXPECT_EQ(report.deadEndStates, 3);
    EXPECT_DOUBLE_EQ(report.deadEndDensity, 0.5);
    EXPECT_DOUBLE_EQ(report.wrongMoveDensity, 0.75);
    EXPECT_DOUBLE_EQ(report.trapMoveDensity, 0.5);
}

TEST(LevelSolverTest, CountsEveryOptimalMoveListAndReportsTheFirstInMoveOrder) {
    // Two single rings, each may go to either target pillar, in either order: 2 x 2 lists.
    LevelSolver solver;
    const SolveReport report = solver.Solve({{1, 1, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}});
    EXPECT_EQ(report.optimalMoves, 2);
    EXPECT_EQ(report.optimalSolutions, 4u);
    EXPECT_EQ(report.solution, (std::vector<PourMove>{{1, 0}, {3, 2}}));
}

TEST(LevelSolverTest, OneSolverGivesTheSameAnswersWhateverItSolvedBefore) {
    const PourPuzzle small{{2, 2, 2}, {1, 0, 1}, {1, 1, 0}};
    const PourPuzzle large{{10, 9, 7, 4, 3}, {5, 0, 5, 0, 0}, {10, 9, 0, 0, 0}};
    LevelSolver fresh;
    const SolveReport expected = fresh.Solve(small);
    LevelSolver reused;
    reused.Solve(large);
    const SolveReport again = reused.Solve(small);
    EXPECT_EQ(again.reachableStates, expected.reachableStates);
    EXPECT_EQ(again.deadEndStates, expected.deadEndStates);
    EXPECT_EQ(again.solution, expected.solution);
    EXPECT_EQ(again.optimalSolutions, expected.optimalSolutions);
}

TEST(LevelSolverTest, StopsAtTheStateLimit) {
    const PourPuzzle puzzle{{12, 8, 5}, {6, 6, 0}, {12, 0, 0}};
    LevelSolver solver;
    EXPECT_TRUE(solver.Solve(puzzle, 10).stateLimitHit);
    const SolveReport full = solver.Solve(puzzle, 25);
    EXPECT_FALSE(full.stateLimitHit);
    EXPECT_EQ(full.optimalMoves, 7);
}

TEST(LevelSolverTest, RejectsBoardsItCannotPack) {
    LevelSolver solver;
    const std::vector<int> nine(9, 1);
    EXPECT_THROW(solver.Solve({nine, nine, nine}), std::invalid_argument);
    EXPECT_THROW(solver.Solve({{3, 3}, {1, 0}, {3}}), std::invalid_argument);
    EXPECT_THROW(solver.Solve({{256, 3}, {1, 0}, {3, 0}}), std::invalid_argument);
    EXPECT_THROW(solver.Solve({{3, 3}, {1, 0}, {-1, 0}}), std::invalid_argument);
}

TEST(LevelSolverTest, PourCarriesWhatFitsAndRefusesIllegalMoves) {
    const PourPuzzle puzzle{{5, 3, 4}, {0, 0, 0}, {5, 1, 4}};
    struct Case {
        PourMove move;
        int moved;
        std::vector<int> after;
    } cases[] = {
        {{0, 1}, 2, {3, 3, 4}},   // only the free room of the destination
        {{1, 0}, 0, {5, 1, 4}},   // destination full
        {{0, 2}, 0, {5, 1, 4}},   // destination full
        {{1, 1}, 0, {5, 1, 4}},   // onto itself
        {{3, 0}, 0, {5, 1, 4}},   // no such pillar
        {{-1, 0}, 0, {5, 1, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> counts = puzzle.start;
        EXPECT_EQ(LevelSolver::Pour(puzzle, counts, c.move), c.moved) << c.move.from << "->" << c.move.to;
        EXPECT_EQ(counts, c.after) << c.move.from << "->" << c.move.to;
    }
    std::vector<int> emptySource{0, 1, 0};
    EXPECT_EQ(LevelSolver::Pour(puzzle, emptySource, {0, 2}), 0);
}

TEST(LevelSolverTest, PatternSignatureNamesRolesNotPillars) {
    const std::vector<int> none{0, 0, 0, 0};
    struct Case {
        std::vector<int> target;
        std::vector<PourMove> moves;
        std::string signature;
    } cases[] = {
        {{2, 0, 3, 0}, {{1, 2}, {3, 0}}, "a>B.c<D"},
        {{0, 3, 0, 2}, {{2, 1}, {0, 3}}, "a<B.c>D"},           // mirrored board: mirrored arrows
        {none, {{3, 2}, {2, 1}, {1, 3}}, "a<b.b<c.c>a"},
        {none, {{0, 1}, {1, 2}, {2, 0}}, "a>b.b>c.c<a"},
        {{0, 0, 4, 0}, {{0, 2}, {2, 0}}, "a>B.B<a"},
        {none, {}, ""},
    };
    for (const Case& c : cases) {
        const PourPuzzle puzzle{{5, 5, 5, 5}, c.target, {0, 0, 0, 0}};
        EXPECT_EQ(LevelSolver::PatternSignature(puzzle, c.moves), c.signature);
    }
    // Other pillars in the same parts and the same left-right order give the same signature.
    const PourPuzzle free{{5, 5, 5, 5}, none, {0, 0, 0, 0}};
    EXPECT_EQ(LevelSolver::PatternSignature(free, {{0, 1}, {1, 3}}),
              LevelSolver::PatternSignature(free, {{1, 2}, {2, 3}}));
}

}  // namespace
}  // namespace game
