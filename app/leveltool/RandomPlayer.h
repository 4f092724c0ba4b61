#pragma once
#include <cstdint>

#include "game/core/LevelSolver.h"

namespace leveltool {

// A player who knows nothing: every move is drawn uniformly from the legal pours of the board as
// it stands. Stuck in a dead end (no win can be reached from there) the player retries the level,
// as the game's retry button offers; the moves made before keep counting. How many moves such a
// player needs measures what going wrong costs on a board, which the optimal move count does not.
class RandomPlayer {
public:
    struct Options {
        int plays = 201;          // games played per level; the median is taken over them
        int moveLimit = 20000;    // a game that gets this far counts as this many moves
        uint64_t seed = 1030;
    };

    RandomPlayer() = default;
    explicit RandomPlayer(Options options) : options_(options) {}

    // The median number of moves to a win; 0 for a level won at the start, -1 for one that
    // cannot be won at all.
    int MedianMoves(const game::PourPuzzle& puzzle) const;

private:
    Options options_;
};

}  // namespace leveltool
