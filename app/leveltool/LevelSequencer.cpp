#include "app/leveltool/LevelSequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

namespace leveltool {
namespace {

// Levels between relief slots, repeated; uneven so relief does not become predictable.
constexpr int kReliefGaps[] = {6, 5, 7, 6, 4};

// The pillar letters of the first `pours` pours of a signature, upper-cased and without the
// direction marks: the routine as a player would recognise it, whatever the targets and layout.
std::string Letters(const std::string& signature, int pours = std::numeric_limits<int>::max()) {
    std::string letters;
    int seen = 0;
    for (const char c : signature) {
        if (c == '.' && ++seen == pours) break;
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return letters;
}

std::string Opening(const std::string& signature) { return Letters(signature, 3); }

// Boards with the same heights in the same order: most likely near copies of each other.
bool SameHeights(const RatedLevel& a, const RatedLevel& b) {
    return std::equal(a.level.rows.begin(), a.level.rows.end(), b.level.rows.begin(), b.level.rows.end(),
                      [](const game::rows& x, const game::rows& y) { return x.tall == y.tall; });
}

}  // namespace

LevelSequencer::LevelSequencer(Options options) : options_(options) {}

bool LevelSequencer::IsRelief(int slot) {
    int next = -1;
    for (int i = 0; next < slot; ++i) next += kReliefGaps[i % std::size(kReliefGaps)];
    return next == slot;
}

LevelSequencer::Wish LevelSequencer::WishFor(int slot, int slots) const {
    const double x = slots > 1 ? static_cast<double>(slot) / (slots - 1) : 0;
    const double deadEndX = std::max(0.0, (x - options_.deadEndsFrom) / (1 - options_.deadEndsFrom));
    const bool early = x < options_.deadEndsFrom;
    Wish wish{options_.wrongMoves.At(x), early ? 0 : options_.deadEnds.At(deadEndX),
              early ? 0 : options_.traps.At(deadEndX), options_.moves.At(x)};
    if (slot > 0 && IsRelief(slot)) {
        wish.relief = true;
        wish.wrongMoves -= options_.reliefWrongDrop;
        wish.deadEnds *= options_.reliefDeadEnds;
        wish.traps *= options_.reliefDeadEnds;
        wish.moves = std::max(options_.moves.start, wish.moves * options_.reliefMoves);
    }
    return wish;
}

std::vector<RatedLevel> LevelSequencer::Order(std::vector<RatedLevel> tutorial, std::vector<RatedLevel> pool) const {
    std::vector<RatedLevel> chosen = std::move(tutorial);
    std::vector<bool> used(pool.size(), false);
    const int slots = options_.count - static_cast<int>(chosen.size());
    for (int slot = 0; slot < slots; ++slot) {
        const Wish wish = WishFor(slot, slots);
        size_t best = pool.size();
        double bestCost = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < pool.size(); ++i) {
            if (used[i] || RepeatsPattern(pool[i], chosen)) continue;
            const double cost = Cost(pool[i], wish, chosen);
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
        if (best == pool.size()) break;  // the pool ran dry
        used[best] = true;
        chosen.push_back(pool[best]);
    }
    return chosen;
}

double LevelSequencer::Cost(const RatedLevel& candidate, const Wish& wish,
                            const std::vector<RatedLevel>& chosen) const {
    const game::SolveReport& report = candidate.report;
    double cost = 3 * std::abs(report.wrongMoveDensity - wish.wrongMoves) +
                  1.5 * std::abs(report.deadEndDensity - wish.deadEnds) +
                  1.5 * std::abs(report.trapMoveDensity - wish.traps) +
                  0.15 * std::abs(report.optimalMoves - wish.moves);
    // Outside relief, a slot that wishes for dead ends gets a board that has some: the trap, not
    // only the density, is what a player meets.
    if (wish.deadEnds > 0 && !wish.relief && report.deadEndStates == 0) cost += options_.missingDeadEnd;
    const size_t n = chosen.size();
    if (n >= 2 && chosen[n - 1].Pillars() == candidate.Pillars() && chosen[n - 2].Pillars() == candidate.Pillars())
        cost += 0.3;
    if (n >= 1 && Opening(chosen[n - 1].signature) == Opening(candidate.signature)) cost += 0.2;
    return cost;
}

bool LevelSequencer::RepeatsPattern(const RatedLevel& candidate, const std::vector<RatedLevel>& chosen) const {
    const size_t n = chosen.size();
    for (size_t back = 1; back <= n && back <= static_cast<size_t>(options_.heightsMemory); ++back) {
        const RatedLevel& earlier = chosen[n - back];
        if (SameHeights(earlier, candidate)) return true;
        if (back <= static_cast<size_t>(options_.patternMemory) &&
            earlier.signature.size() == candidate.signature.size() &&
            Letters(earlier.signature) == Letters(candidate.signature))
            return true;
    }
    return false;
}

}  // namespace leveltool
