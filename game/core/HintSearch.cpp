/*
 * Searches breadth-first from one board for the first move of a shortest win, in slices that can
 * be spread over several calls. Begin drops the previous search and queues the start board; Step
 * takes boards from the queue, tries their pours through LevelSolver and queues the boards not met
 * before. A board travels as one packed 64-bit key, and keys_, first_ and depth_ grow together, so
 * one index describes one board. Once the status is no longer Searching, Step just returns it
 * until the next Begin.
 */
#include "game/core/HintSearch.h"

#include <utility>

namespace game {

namespace {
constexpr int kLaneBits = 8;

// Needs counts that passed Holds: a value above 255 would spill into the next pillar's lane.
// Counts {3, 0, 2} give 3 + 2 * 65536 = 131075.
uint64_t Pack(const std::vector<int>& counts) {
    uint64_t key = 0;
    for (size_t i = 0; i < counts.size(); ++i) key |= static_cast<uint64_t>(counts[i]) << (kLaneBits * i);
    return key;
}

void Unpack(uint64_t key, std::vector<int>& counts) {
    for (size_t i = 0; i < counts.size(); ++i) counts[i] = static_cast<int>((key >> (kLaneBits * i)) & 0xFF);
}

// Whether the search's packed states can hold this board: at most 8 pillars, every number 0..255.
bool Holds(const PourPuzzle& puzzle, const std::vector<int>& counts) {
    const size_t n = counts.size();
    if (n > static_cast<size_t>(LevelSolver::kMaxPillars) || puzzle.capacity.size() != n || puzzle.target.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        for (const int v : {counts[i], puzzle.capacity[i], puzzle.target[i]})
            if (v < 0 || v > LevelSolver::kMaxCount) return false;
    return true;
}

uint64_t Mix(uint64_t key) {
    key *= 0x9E3779B97F4A7C15ull;
    // The low bits of the product depend only on the low bits of the key, that is on the first
    // pillars. Folding the high bits down lets the later pillars affect the slot too.
    return key ^ (key >> 31);
}
}  // namespace

void HintSearch::Begin(const PourPuzzle& puzzle, const std::vector<int>& counts) {
    keys_.clear();
    first_.clear();
    depth_.clear();
    head_ = 0;
    movesToWin_ = 0;
    stateCap_ = kStateCap;
    if (!Holds(puzzle, counts)) {
        from_ = counts;
        status_ = Status::TooLarge;
        return;
    }
    puzzle_ = PourPuzzle{puzzle.capacity, puzzle.target, counts};
    from_ = counts;
    slots_.assign(1024, 0);
    seenFull_ = false;
    Seen(Pack(counts));
    keys_.push_back(Pack(counts));
    first_.push_back(0);
    depth_.push_back(0);
    // Step tests only boards made by a pour, so a start that is already won must be caught here.
    status_ = LevelSolver::IsWon(puzzle_, counts) ? Status::Won : Status::Searching;
}

HintSearch::Status HintSearch::Step(int states) {
    if (status_ != Status::Searching) return status_;
    std::vector<int> counts(from_.size());
    const int n = static_cast<int>(from_.size());
    for (int taken = 0; taken < states && head_ < keys_.size(); ++taken, ++head_) {
        Unpack(keys_[head_], counts);
        for (int from = 0; from < n; ++from) {
            for (int to = 0; to < n; ++to) {
                // Pour, note the board it makes, and pour back, so no copy is made per move.
                const int moved = LevelSolver::Pour(puzzle_, counts, PourMove{from, to});
                if (moved == 0) continue;
                const uint64_t key = Pack(counts);
                const bool won = LevelSolver::IsWon(puzzle_, counts);
                counts[static_cast<size_t>(from)] += moved;
                counts[static_cast<size_t>(to)] -= moved;
                if (Seen(key)) continue;
                // A pour from the start board opens a new path; deeper boards inherit the move
                // their path began with. Pillar 3 onto pillar 1 is stored as 3 * 16 + 1 = 49, and
                // 49 / 16 and 49 % 16 give 3 and 1 back.
                const uint16_t first = head_ == 0 ? static_cast<uint16_t>(from * 16 + to) : first_[head_];
                // Boards are made in order of depth, so the first won one is at the least distance
                // and the search can stop at once.
                if (won) {
                    found_ = PourMove{first / 16, first % 16};
                    movesToWin_ = depth_[head_] + 1;
                    return status_ = Status::Found;
                }
                keys_.push_back(key);
                first_.push_back(first);
                depth_.push_back(depth_[head_] + 1);
            }
        }
        if (static_cast<int>(keys_.size()) > stateCap_) return status_ = Status::TooLarge;
    }
    if (head_ == keys_.size()) status_ = Status::NoSolution;
    return status_;
}

HintSearch::Status HintSearch::Run(const PourPuzzle& puzzle, const std::vector<int>& counts, int stateCap) {
    Begin(puzzle, counts);
    // Must follow Begin, which resets the cap to kStateCap.
    stateCap_ = stateCap;
    while (Step() == Status::Searching) {
    }
    return status_;
}

std::optional<PourMove> HintSearch::move() const {
    if (status_ != Status::Found) return std::nullopt;
    return found_;
}

bool HintSearch::Seen(uint64_t key) {
    // Adding 1 to this key would wrap to 0, the mark of a free slot, so a flag remembers it
    // instead.
    if (key == UINT64_MAX) return std::exchange(seenFull_, true);
    if ((keys_.size() + 1) * 2 > slots_.size()) Grow();
    const uint64_t stored = key + 1;  // keys of all-zero counts are real states; 0 marks a free slot
    const size_t mask = slots_.size() - 1;
    for (size_t slot = Mix(key) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == stored) return true;
        if (slots_[slot] == 0) {
            slots_[slot] = stored;
            return false;
        }
    }
}

void HintSearch::Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    // Doubling keeps the size a power of two, which the mask in Seen relies on.
    slots_.assign(old.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (const uint64_t stored : old) {
        if (stored == 0) continue;
        size_t slot = Mix(stored - 1) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = stored;
    }
}

}  // namespace game
