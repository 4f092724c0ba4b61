#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/core/BoardModel.h"
#include "game/core/LevelData.h"

namespace game {

// What the search needs of a level: per pillar its capacity, its target (0: none) and the rings
// it starts with. A pillar may start above its capacity; it then has no free room until it has
// been poured out below it.
struct PourPuzzle {
    std::vector<int> capacity;
    std::vector<int> target;
    std::vector<int> start;

    static PourPuzzle FromLevel(const Leves& level);
    // The board as it stands: its ring counts become the start.
    static PourPuzzle FromBoard(const BoardModel& board);
};

// The full picture of a level's state graph. A state is the tuple of ring counts (rings are
// interchangeable); winning states end the level, so they have no moves of their own.
struct SolveReport {
    bool stateLimitHit = false;          // the search stopped at the state limit; nothing below is known
    bool solvable = false;
    int optimalMoves = -1;               // fewest moves to a win; 0: won at the start; -1: unsolvable
    std::vector<PourMove> solution;      // an optimal move list: at each step the first winning-path
                                         // move in (from, to) order
    uint64_t optimalSolutions = 0;       // distinct optimal move lists (saturates at UINT64_MAX)
    int reachableStates = 0;             // states reachable from the start, the start included
    int deadEndStates = 0;               // reachable states from which no win can be reached
    double deadEndDensity = 0;           // deadEndStates / reachableStates
    // Over the states on some optimal path (shortest from the start plus shortest to a win equals
    // optimalMoves, the winning state excluded): the average fraction of a state's legal moves
    // that do not bring the player closer to a win (its distance to a win stays, grows or becomes
    // infinite). 0 when no such state exists.
    double wrongMoveDensity = 0;
    // The same average for the fraction of legal moves that lead into a dead end.
    double trapMoveDensity = 0;

    bool wonAtStart() const { return optimalMoves == 0; }
};

// Breadth-first search over ring-count states, with the board model's pour rule
// (BoardModel::RingsPoured) as its moves.
// The solver keeps its working buffers between calls, so one instance solving many levels
// allocates little; an instance is not for use by two threads at once.
class LevelSolver {
public:
    static constexpr int kMaxPillars = 8;
    static constexpr int kMaxCount = 255;

    // Throws std::invalid_argument for more than kMaxPillars pillars, mismatched list sizes, or a
    // capacity, target or start outside 0..kMaxCount. A search that finds more than `stateLimit`
    // states stops there and reports only stateLimitHit.
    SolveReport Solve(const PourPuzzle& puzzle, int stateLimit = std::numeric_limits<int>::max());

    // Whether every pillar with a target holds exactly its target.
    static bool IsWon(const PourPuzzle& puzzle, const std::vector<int>& counts);
    // Applies one move to `counts` by the board model's rule; returns the rings carried, 0 (and no
    // change) when the move is not legal there.
    static int Pour(const PourPuzzle& puzzle, std::vector<int>& counts, PourMove move);
    // The shape of a move list, blind to which pillars play which part: pillars are renamed
    // A, B, C... in order of first appearance, in lower case when they have no target (free
    // storage), and each pour is written source, '>' for a pour onto a pillar further right in
    // board order or '<' for one further left, destination; pours are joined by '.'. So
    // "a>B.c<D": pour a free pillar rightwards onto a target pillar, then another free pillar
    // leftwards onto another target pillar.
    static std::string PatternSignature(const PourPuzzle& puzzle, const std::vector<PourMove>& moves);

private:
    bool Explore(const PourPuzzle& puzzle, size_t stateLimit);
    void LinkPredecessors();
    void MeasureDistances();
    void Summarize(SolveReport& report) const;
    void MeasureMoveDensities(SolveReport& report) const;
    uint64_t CountOptimalLists() const;
    void TracePath(const PourPuzzle& puzzle, SolveReport& report) const;
    int32_t Find(uint64_t key) const;
    int32_t Insert(uint64_t key, int32_t depth);
    void ResetTable(size_t expectedStates);

    std::vector<uint64_t> states_;       // packed counts, in discovery (breadth-first) order
    std::vector<int32_t> depth_;         // moves from the start
    std::vector<int32_t> toWin_;         // moves to the nearest win; INT32_MAX for dead ends
    std::vector<uint8_t> won_;
    std::vector<uint32_t> edgeBegin_;    // successors of state s: edges_[edgeBegin_[s] .. edgeBegin_[s+1])
    std::vector<int32_t> edges_;
    std::vector<uint32_t> predBegin_;    // predecessors, laid out the same way
    std::vector<int32_t> preds_;
    std::vector<int32_t> byDistance_;    // states that can reach a win, nearest first
    std::vector<uint64_t> slotKeys_;     // open-addressing index from packed counts to state
    std::vector<int32_t> slotStates_;
    uint64_t slotMask_ = 0;
};

}  // namespace game
