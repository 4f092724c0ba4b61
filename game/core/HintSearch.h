#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/LevelSolver.h"

namespace game {

// The next move of a shortest solution from a board as it stands: a breadth-first search over ring
// counts from that board to the nearest win. It runs in slices of a bounded number of states, so a
// caller on the frame loop spends at most one slice per frame however large the board is, and it
// gives up past a total bound so that memory stays bounded too. Shipped boards finish within the
// first slice.
class HintSearch {
public:
    enum class Status {
        Idle,        // nothing asked yet
        Searching,   // more slices to go
        Found,       // move() is the first move of a shortest solution
        Won,         // the board is already won: no move to show
        NoSolution,  // no win can be reached from this board
        TooLarge,    // the search passed kStateCap states without an answer, or the board has more
                     // pillars (8) or rings (255 on one pillar) than its states can hold
    };

    // States taken from the queue per slice: about 3 ms on the build machine, and above the 2,377
    // states of the largest search from any board of the shipped levels, so those answer at once.
    static constexpr int kSliceStates = 4000;
    static constexpr int kStateCap = 2'000'000;     // about 60 MB of search state at most

    // Starts a search from `counts` on `puzzle`'s board (its capacities and targets; `start` is not
    // read). Never throws: it runs on the frame loop.
    void Begin(const PourPuzzle& puzzle, const std::vector<int>& counts);
    // Runs one slice of at most `states` states; returns the status afterwards.
    Status Step(int states = kSliceStates);
    // Begin, then slices until an answer: for tools, tests and benchmarks, not for a frame.
    Status Run(const PourPuzzle& puzzle, const std::vector<int>& counts, int stateCap = kStateCap);

    Status status() const { return status_; }
    // The move to show; set only while status() is Found.
    std::optional<PourMove> move() const;
    // The length of the shortest solution found (Found), or 0 (Won).
    int movesToWin() const { return movesToWin_; }
    // States seen so far.
    int states() const { return static_cast<int>(keys_.size()); }
    // The counts the search started from.
    const std::vector<int>& from() const { return from_; }

private:
    bool Seen(uint64_t key);
    void Grow();

    PourPuzzle puzzle_;
    std::vector<int> from_;
    std::vector<uint64_t> keys_;     // states in breadth-first order (the queue)
    std::vector<uint16_t> first_;    // the first move (from * 16 + to) on the way to each state
    std::vector<int32_t> depth_;
    std::vector<uint64_t> slots_;    // open-addressing set of keys + 1 (0: empty)
    bool seenFull_ = false;          // the one key that does not fit that set: every lane 255
    size_t head_ = 0;
    int stateCap_ = kStateCap;
    int movesToWin_ = 0;
    PourMove found_;
    Status status_ = Status::Idle;
};

}  // namespace game
