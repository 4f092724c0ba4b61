/*
 * Builds the whole graph of boards reachable from a puzzle's start and derives from it the
 * shortest win, the dead ends and how easily a player goes wrong. Solve drives the phases in a
 * fixed order: Explore numbers the states and records their moves, LinkPredecessors reverses those
 * moves, MeasureDistances walks them back from the wins, and Summarize and TracePath read the
 * results. The phases hand data on through member buffers indexed by state number, with the start
 * as state 0, so none can run before the one it reads from. IsWon, Pour and PatternSignature are
 * static and leave those buffers alone.
 */
#include "game/core/LevelSolver.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace game {
namespace {

// A state packs the ring count of pillar i into bits 8i..8i+7. Counts never leave 0..255: a
// pillar only receives up to its capacity, and one that starts above it only loses rings.
constexpr int kLaneBits = 8;
// 64 bits wide, so that WinTest can shift it up to the eighth lane without losing bits.
constexpr uint64_t kLane = 0xFF;
// Larger than any real distance, so a plain comparison ranks a dead end as farther from a win than
// any other state.
constexpr int32_t kUnreachable = std::numeric_limits<int32_t>::max();

int CountAt(uint64_t key, int pillar) { return static_cast<int>((key >> (kLaneBits * pillar)) & kLane); }

uint64_t Pack(const std::vector<int>& counts) {
    uint64_t key = 0;
    for (size_t i = 0; i < counts.size(); ++i) key |= static_cast<uint64_t>(counts[i]) << (kLaneBits * i);
    return key;
}

// The table index takes the low bits, and in the product these depend only on the first pillars;
// the shift mixes the later ones in.
uint64_t Hash(uint64_t key) {
    key *= 0x9E3779B97F4A7C15ull;
    return key ^ (key >> 29);
}

// The lanes that carry a target, and the counts they must show for a win.
struct WinTest {
    uint64_t mask = 0;
    uint64_t value = 0;

    // Targets {0, 3} give mask 0xFF00 and value 0x0300, so counts {5, 3}, packed as 0x0305, win
    // whatever the first pillar holds. With no targets at all the mask is 0 and any state counts
    // as won.
    explicit WinTest(const PourPuzzle& puzzle) {
        for (size_t i = 0; i < puzzle.target.size(); ++i) {
            if (puzzle.target[i] == 0) continue;
            mask |= kLane << (kLaneBits * i);
            value |= static_cast<uint64_t>(puzzle.target[i]) << (kLaneBits * i);
        }
    }
    bool Won(uint64_t key) const { return (key & mask) == value; }
};

// Calls visit(move, nextKey) for every legal move from `key`, in (from, to) order.
template <typename Visit>
void ForEachMove(const PourPuzzle& puzzle, uint64_t key, Visit&& visit) {
    const int n = static_cast<int>(puzzle.capacity.size());
    int counts[LevelSolver::kMaxPillars];
    for (int i = 0; i < n; ++i) counts[i] = CountAt(key, i);
    for (int from = 0; from < n; ++from) {
        if (counts[from] == 0) continue;
        for (int to = 0; to < n; ++to) {
            if (to == from) continue;
            const int carried = BoardModel::RingsPoured(counts[from], puzzle.capacity[static_cast<size_t>(to)] - counts[to]);
            if (carried == 0) continue;
            const uint64_t moved = static_cast<uint64_t>(carried);
            // Both lanes change by plain arithmetic on the packed key, which works because no lane
            // leaves 0..255. Counts {3, 1} are 0x0103; carrying 2 rings from the first to the
            // second gives 0x0103 - 0x0002 + 0x0200 = 0x0301, counts {1, 3}.
            if (!visit(PourMove{from, to}, key - (moved << (kLaneBits * from)) + (moved << (kLaneBits * to))))
                return;
        }
    }
}

void RequireInRange(const std::vector<int>& values, const char* what) {
    for (const int v : values)
        if (v < 0 || v > LevelSolver::kMaxCount)
            throw std::invalid_argument(std::string("pour puzzle: ") + what + " " + std::to_string(v) +
                                        " is outside 0.." + std::to_string(LevelSolver::kMaxCount));
}

// Runs before any packing: the later phases index the three lists with one pillar number and give
// each count a single 8-bit lane.
void RequireSupported(const PourPuzzle& puzzle) {
    const size_t n = puzzle.capacity.size();
    if (n > static_cast<size_t>(LevelSolver::kMaxPillars))
        throw std::invalid_argument("pour puzzle: more than " + std::to_string(LevelSolver::kMaxPillars) + " pillars");
    if (puzzle.target.size() != n || puzzle.start.size() != n)
        throw std::invalid_argument("pour puzzle: capacity, target and start lists differ in length");
    RequireInRange(puzzle.capacity, "capacity");
    RequireInRange(puzzle.target, "target");
    RequireInRange(puzzle.start, "start");
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    // Compares against the maximum less b, because a + b itself could wrap before it is tested.
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace

PourPuzzle PourPuzzle::FromLevel(const Leves& level) {
    PourPuzzle puzzle;
    for (const game::rows& pillar : level.rows) {
        puzzle.capacity.push_back(pillar.tall);
        puzzle.target.push_back(pillar.target);
        puzzle.start.push_back(pillar.circle);
    }
    return puzzle;
}

PourPuzzle PourPuzzle::FromBoard(const BoardModel& board) {
    return PourPuzzle{board.capacities(), board.targets(), board.rings()};
}

SolveReport LevelSolver::Solve(const PourPuzzle& puzzle, int stateLimit) {
    RequireSupported(puzzle);
    // The start is a state of its own, so the limit is at least 1; this also keeps a negative
    // limit from turning into a huge size_t.
    if (!Explore(puzzle, static_cast<size_t>(std::max(stateLimit, 1)))) {
        SolveReport report;
        report.stateLimitHit = true;
        return report;
    }
    LinkPredecessors();
    MeasureDistances();
    SolveReport report;
    Summarize(report);
    if (report.solvable) TracePath(puzzle, report);
    return report;
}

bool LevelSolver::Explore(const PourPuzzle& puzzle, size_t stateLimit) {
    const WinTest win(puzzle);
    states_.clear();
    depth_.clear();
    won_.clear();
    edgeBegin_.clear();
    edges_.clear();
    // clear() leaves the capacity in place, so the index starts out sized for the earlier, larger
    // searches and needs less rebuilding.
    ResetTable(states_.capacity());
    Insert(Pack(puzzle.start), 0);
    // states_ doubles as the breadth-first queue: it grows while it is walked.
    for (size_t s = 0; s < states_.size(); ++s) {
        // Recorded before the win test, so a won state also gets an entry, with an empty range of
        // moves.
        edgeBegin_.push_back(static_cast<uint32_t>(edges_.size()));
        // Copied by value, since Insert may reallocate states_ while the moves of this state are
        // being visited.
        const uint64_t key = states_[s];
        const bool isWon = win.Won(key);
        won_.push_back(isWon ? 1 : 0);
        if (isWon) continue;
        const int32_t nextDepth = depth_[s] + 1;
        ForEachMove(puzzle, key, [&](PourMove, uint64_t next) {
            const int32_t known = Find(next);
            // Insert does not look for duplicates, so Find has to come first. The first discovery
            // of a state is at its least depth, which is why a known state keeps the depth it has.
            edges_.push_back(known >= 0 ? known : Insert(next, nextDepth));
            return true;
        });
        // Stopping here leaves edgeBegin_ without its closing entry, so the later phases must not
        // run after a false return.
        if (states_.size() > stateLimit) return false;
    }
    // The closing entry gives the last state an end to its range, as the reads of edgeBegin_[s +
    // 1] need.
    edgeBegin_.push_back(static_cast<uint32_t>(edges_.size()));
    return true;
}

void LevelSolver::LinkPredecessors() {
    const size_t n = states_.size();
    predBegin_.assign(n + 1, 0);
    // Counts go one place to the right so that the running sum turns them into range starts. Moves
    // 0 to 1, 0 to 2 and 1 to 2 count as {0, 0, 1, 2} and sum to {0, 0, 1, 3}; preds_ then becomes
    // {0, 0, 1}.
    for (const int32_t to : edges_) ++predBegin_[static_cast<size_t>(to) + 1];
    for (size_t s = 0; s < n; ++s) predBegin_[s + 1] += predBegin_[s];
    preds_.resize(edges_.size());
    // A separate copy moves forward as the ranges fill, so predBegin_ keeps the starts.
    std::vector<uint32_t> cursor(predBegin_.begin(), predBegin_.end() - 1);
    for (size_t from = 0; from < n; ++from)
        for (uint32_t e = edgeBegin_[from]; e < edgeBegin_[from + 1]; ++e)
            preds_[cursor[static_cast<size_t>(edges_[e])]++] = static_cast<int32_t>(from);
}

void LevelSolver::MeasureDistances() {
    const size_t n = states_.size();
    toWin_.assign(n, kUnreachable);
    byDistance_.clear();
    for (size_t s = 0; s < n; ++s)
        if (won_[s]) {
            toWin_[s] = 0;
            byDistance_.push_back(static_cast<int32_t>(s));
        }
    // A backward breadth-first search from every winning state at once.
    for (size_t head = 0; head < byDistance_.size(); ++head) {
        const size_t u = static_cast<size_t>(byDistance_[head]);
        for (uint32_t e = predBegin_[u]; e < predBegin_[u + 1]; ++e) {
            const size_t p = static_cast<size_t>(preds_[e]);
            // The first visit comes over a shortest way, so later ones are ignored. States not
            // visited keep kUnreachable and stay out of byDistance_, which is how Summarize counts
            // the dead ends.
            if (toWin_[p] != kUnreachable) continue;
            toWin_[p] = toWin_[u] + 1;
            byDistance_.push_back(static_cast<int32_t>(p));
        }
    }
}

void LevelSolver::Summarize(SolveReport& report) const {
    const size_t n = states_.size();
    report.reachableStates = static_cast<int>(n);
    report.deadEndStates = static_cast<int>(n - byDistance_.size());
    // The start is always inserted, so n is at least 1.
    report.deadEndDensity = static_cast<double>(report.deadEndStates) / static_cast<double>(n);
    report.solvable = toWin_[0] != kUnreachable;
    if (!report.solvable) return;
    report.optimalMoves = toWin_[0];
    MeasureMoveDensities(report);
    report.optimalSolutions = CountOptimalLists();
}

void LevelSolver::MeasureMoveDensities(SolveReport& report) const {
    double wrongSum = 0;
    double trapSum = 0;
    int onPath = 0;
    for (size_t s = 0; s < states_.size(); ++s) {
        // The dead-end test must precede the sum, which would overflow with kUnreachable. A state
        // that passes has a move one step closer to a win, so the divisions below have a nonzero
        // count.
        if (won_[s] || toWin_[s] == kUnreachable || depth_[s] + toWin_[s] != report.optimalMoves) continue;
        int wrong = 0;
        int trap = 0;
        const uint32_t begin = edgeBegin_[s];
        const uint32_t end = edgeBegin_[s + 1];
        for (uint32_t e = begin; e < end; ++e) {
            const int32_t next = toWin_[static_cast<size_t>(edges_[e])];
            // For a state 3 moves from a win whose four moves lead to distances 2, 3, 4 and a dead
            // end, wrong is 3 and trap is 1, adding 0.75 and 0.25 to the sums.
            wrong += next >= toWin_[s] ? 1 : 0;
            trap += next == kUnreachable ? 1 : 0;
        }
        wrongSum += static_cast<double>(wrong) / static_cast<double>(end - begin);
        trapSum += static_cast<double>(trap) / static_cast<double>(end - begin);
        ++onPath;
    }
    // Happens when the start is already won; the densities then stay 0.
    if (onPath == 0) return;
    report.wrongMoveDensity = wrongSum / onPath;
    report.trapMoveDensity = trapSum / onPath;
}

uint64_t LevelSolver::CountOptimalLists() const {
    // Nearest states first, so every successor one step closer to a win is already counted.
    std::vector<uint64_t> ways(states_.size(), 0);
    for (const int32_t state : byDistance_) {
        const size_t s = static_cast<size_t>(state);
        if (won_[s]) {
            ways[s] = 1;
            continue;
        }
        for (uint32_t e = edgeBegin_[s]; e < edgeBegin_[s + 1]; ++e) {
            const size_t next = static_cast<size_t>(edges_[e]);
            // Different moves from one state lead to different states, so adding the successors'
            // counts counts no list twice. Successors with 1 and 2 lists give 3.
            if (toWin_[next] == toWin_[s] - 1) ways[s] = SaturatingAdd(ways[s], ways[next]);
        }
    }
    return ways[0];
}

// Replays the moves from the start, because edges_ holds only the states reached and not the
// pours. Needs a solvable puzzle: a state at distance d above 0 then has a successor at d - 1, so
// each round adds one move.
void LevelSolver::TracePath(const PourPuzzle& puzzle, SolveReport& report) const {
    uint64_t key = states_[0];
    for (int32_t left = report.optimalMoves; left > 0; --left) {
        ForEachMove(puzzle, key, [&](PourMove move, uint64_t next) {
            if (toWin_[static_cast<size_t>(Find(next))] != left - 1) return true;
            report.solution.push_back(move);
            // ForEachMove works on its own copy of the key, and returning false ends its walk
            // before the next round starts from the new one.
            key = next;
            return false;
        });
    }
}

int32_t LevelSolver::Find(uint64_t key) const {
    for (uint64_t slot = Hash(key) & slotMask_;; slot = (slot + 1) & slotMask_) {
        const int32_t state = slotStates_[slot];
        // A negative state marks a free slot and is returned as "not found"; the key cannot serve
        // as the mark, since 0 is the valid key of an empty board. Insert leaves free slots, so
        // the probe ends.
        if (state < 0 || slotKeys_[slot] == key) return state;
    }
}

int32_t LevelSolver::Insert(uint64_t key, int32_t depth) {
    // Keep the index at most half full, so probe runs stay short.
    if ((states_.size() + 1) * 2 > slotStates_.size()) {
        // ResetTable doubles its argument again, which leaves room to grow: the 33rd state finds
        // 64 slots too few, asks for 66 states and gets 256 slots.
        ResetTable((states_.size() + 1) * 2);
        for (size_t s = 0; s < states_.size(); ++s) {
            uint64_t slot = Hash(states_[s]) & slotMask_;
            while (slotStates_[slot] >= 0) slot = (slot + 1) & slotMask_;
            slotKeys_[slot] = states_[s];
            slotStates_[slot] = static_cast<int32_t>(s);
        }
    }
    uint64_t slot = Hash(key) & slotMask_;
    while (slotStates_[slot] >= 0) slot = (slot + 1) & slotMask_;
    const int32_t state = static_cast<int32_t>(states_.size());
    slotKeys_[slot] = key;
    slotStates_[slot] = state;
    states_.push_back(key);
    depth_.push_back(depth);
    return state;
}

void LevelSolver::ResetTable(size_t expectedStates) {
    // The size stays a power of two, so slotMask_ can replace a remainder when a probe wraps
    // round.
    size_t slots = 64;
    while (slots < expectedStates * 2) slots *= 2;
    slotKeys_.assign(slots, 0);
    slotStates_.assign(slots, -1);
    slotMask_ = slots - 1;
}

bool LevelSolver::IsWon(const PourPuzzle& puzzle, const std::vector<int>& counts) {
    // A list too short to cover the targets counts as not won; counts beyond the targets are
    // ignored.
    if (counts.size() < puzzle.target.size()) return false;
    for (size_t i = 0; i < puzzle.target.size(); ++i)
        if (!BoardModel::Satisfies(puzzle.target[i], counts[i])) return false;
    return true;
}

int LevelSolver::Pour(const PourPuzzle& puzzle, std::vector<int>& counts, PourMove move) {
    const int n = static_cast<int>(std::min(counts.size(), puzzle.capacity.size()));
    // Returning 0 for a pillar poured onto itself or an index out of range lets callers try all
    // pairs without checks of their own.
    if (move.from < 0 || move.to < 0 || move.from >= n || move.to >= n || move.from == move.to) return 0;
    int& source = counts[static_cast<size_t>(move.from)];
    int& destination = counts[static_cast<size_t>(move.to)];
    const int moved = BoardModel::RingsPoured(source, puzzle.capacity[static_cast<size_t>(move.to)] - destination);
    source -= moved;
    destination += moved;
    return moved;
}

std::string LevelSolver::PatternSignature(const PourPuzzle& puzzle, const std::vector<PourMove>& moves) {
    std::vector<int> order;  // pillar indices in order of first appearance
    auto role = [&](int pillar) {
        auto found = std::find(order.begin(), order.end(), pillar);
        if (found == order.end()) found = order.insert(order.end(), pillar);
        const bool hasTarget = pillar >= 0 && static_cast<size_t>(pillar) < puzzle.target.size() &&
                               puzzle.target[static_cast<size_t>(pillar)] != 0;
        // Both cases share one sequence of letters. With a target on pillar 1 only, the moves 0 to
        // 1 and 2 to 1 give "a>B.c<B".
        return static_cast<char>((hasTarget ? 'A' : 'a') + (found - order.begin()));
    };
    std::string signature;
    for (const PourMove& move : moves) {
        if (!signature.empty()) signature += '.';
        // Source and destination are named in separate statements, so the source gets the earlier
        // letter when both are new.
        signature += role(move.from);
        signature += move.to > move.from ? '>' : '<';
        signature += role(move.to);
    }
    return signature;
}

}  // namespace game
