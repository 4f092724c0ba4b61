// The random player of the level tool: what wandering costs on a board.
#include <gtest/gtest.h>

#include "app/leveltool/RandomPlayer.h"

namespace leveltool {
namespace {

TEST(RandomPlayer, MedianMovesOfSmallBoards) {
    struct Case {
        const char* name;
        game::PourPuzzle puzzle;
        int low, high;  // the median must lie in [low, high]
    };
    const Case cases[] = {
        // The only legal move wins.
        {"one move, no choice", {{2, 2}, {0, 2}, {2, 0}}, 1, 1},
        {"won at the start", {{2, 2}, {2, 0}, {2, 0}}, 0, 0},
        {"cannot be won (three rings, target 4)", {{3, 4}, {0, 4}, {3, 0}}, -1, -1},
        // A target of 4 in the 8-5-3 puzzle: six moves at best; the two states holding it are
        // rare among the sixteen, so a random player wanders thousands of moves (a separate
        // simulation of the same player gave a median near 3,900), yet never runs to the limit.
        {"classic 8-5-3, one target of 4", {{8, 5, 3}, {4, 0, 0}, {8, 0, 0}}, 1000, 19999},
    };
    const RandomPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int median = player.MedianMoves(c.puzzle);
        EXPECT_GE(median, c.low);
        EXPECT_LE(median, c.high);
    }
}

// From a dead end the player retries, and the moves before count. Three pillars of 2, one ring on
// the second and one on the third, a target of 1 on the first: half the first moves win, the other
// half stack both rings together, which can never be split again.
TEST(RandomPlayer, RetriesOutOfADeadEnd) {
    const game::PourPuzzle trap{{2, 2, 2}, {1, 0, 0}, {0, 1, 1}};
    const int median = RandomPlayer().MedianMoves(trap);
    EXPECT_GE(median, 1);
    EXPECT_LE(median, 5) << "a player stuck for good would make half the games run to the move limit";
}

}  // namespace
}  // namespace leveltool
