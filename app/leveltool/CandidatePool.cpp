#include "app/leveltool/CandidatePool.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

namespace leveltool {
namespace {

constexpr int kMinPillars = 3;
constexpr int kMaxPillars = 6;
constexpr int kMaxHeight = 10;
constexpr int kHeightSteps[] = {1, 2, 2, 3};
constexpr int kTournament = 8;  // candidates compared when picking a parent to mutate

// The rows as a tuple of numbers, to drop boards drawn twice.
std::vector<int> Key(const game::Leves& level) {
    std::vector<int> key;
    for (const game::rows& pillar : level.rows) key.insert(key.end(), {pillar.tall, pillar.target, pillar.circle});
    return key;
}

int RingsOf(const game::Leves& level) {
    return std::accumulate(level.rows.begin(), level.rows.end(), 0,
                           [](int sum, const game::rows& pillar) { return sum + pillar.circle; });
}

}  // namespace

CandidatePool::CandidatePool(Options options) : options_(options), random_(options.seed) {}

int CandidatePool::Uniform(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<uint64_t>(high - low + 1));
}

std::vector<RatedLevel> CandidatePool::Build(game::LevelSolver& solver) {
    std::vector<RatedLevel> pool;
    std::set<std::vector<int>> seen;
    for (int attempt = 0; attempt < options_.maxAttempts && static_cast<int>(pool.size()) < options_.size; ++attempt) {
        std::optional<game::Leves> level = Draw(kMinPillars + attempt % (kMaxPillars - kMinPillars + 1));
        if (level && seen.insert(Key(*level)).second) Keep(std::move(*level), solver, pool);
    }
    for (int attempt = 0; attempt < options_.mutations && !pool.empty(); ++attempt) {
        std::optional<game::Leves> level = Mutate(PickParent(pool).level);
        if (level && seen.insert(Key(*level)).second) Keep(std::move(*level), solver, pool);
    }
    return pool;
}

void CandidatePool::Keep(game::Leves level, game::LevelSolver& solver, std::vector<RatedLevel>& pool) const {
    RatedLevel rated = RatedLevel::Rate(std::move(level), solver, options_.maxStates);
    const game::SolveReport& report = rated.report;
    if (report.stateLimitHit || !report.solvable || report.optimalMoves < options_.minMoves) return;
    pool.push_back(std::move(rated));
}

const RatedLevel& CandidatePool::PickParent(const std::vector<RatedLevel>& pool) {
    // Depth counts for more when the level also has dead ends.
    auto worth = [](const RatedLevel& level) {
        return level.report.optimalMoves * (0.2 + level.report.deadEndDensity);
    };
    const RatedLevel* best = &pool[static_cast<size_t>(Uniform(0, static_cast<int>(pool.size()) - 1))];
    for (int round = 1; round < kTournament; ++round) {
        const RatedLevel& other = pool[static_cast<size_t>(Uniform(0, static_cast<int>(pool.size()) - 1))];
        if (worth(other) > worth(*best)) best = &other;
    }
    return *best;
}

std::optional<game::Leves> CandidatePool::Mutate(const game::Leves& parent) {
    game::Leves child = parent;
    const int count = static_cast<int>(child.rows.size());
    game::rows& pillar = child.rows[static_cast<size_t>(Uniform(0, count - 1))];
    switch (Uniform(0, 3)) {
        case 0:  // one step taller or shorter
            pillar.tall = std::clamp(pillar.tall + (Uniform(0, 1) == 0 ? -1 : 1), 1, kMaxHeight);
            pillar.circle = std::min(pillar.circle, pillar.tall);
            pillar.target = std::min(pillar.target, pillar.tall);
            break;
        case 1: pillar.circle = Uniform(0, pillar.tall); break;
        case 2: pillar.target = Uniform(0, pillar.tall); break;  // 0 takes the target away
        default: {  // one ring from this pillar onto another
            game::rows& other = child.rows[static_cast<size_t>(Uniform(0, count - 1))];
            if (&other == &pillar || pillar.circle == 0 || other.circle == other.tall) return std::nullopt;
            --pillar.circle;
            ++other.circle;
        }
    }
    const bool hasTarget =
        std::any_of(child.rows.begin(), child.rows.end(), [](const game::rows& p) { return p.target > 0; });
    if (!hasTarget || RingsOf(child) == 0 || RingsOf(child) > options_.maxRings) return std::nullopt;
    return child;
}

std::optional<game::Leves> CandidatePool::Draw(int pillars) {
    game::Leves level;
    // Heights that share a factor keep ring counts that are not a multiple of it from ever being
    // split again once two of them are poured together: the source of dead ends.
    const int step = kHeightSteps[Uniform(0, static_cast<int>(std::size(kHeightSteps)) - 1)];
    for (int i = 0; i < pillars; ++i) level.rows.push_back({step * Uniform(1, kMaxHeight / step), 0, 0});
    FillStart(level.rows);
    PlaceTargets(level.rows);
    if (RingsOf(level) == 0 || RingsOf(level) > options_.maxRings) return std::nullopt;
    return level;
}

void CandidatePool::FillStart(std::vector<game::rows>& pillars) {
    // Three kinds of start: one full pillar and the rest empty (the classic jug puzzle), every
    // pillar full or empty, or any fill (twice as likely: only it leaves odd counts on heights
    // that share a factor).
    const int kind = std::min(Uniform(0, 3), 2);
    const size_t full = static_cast<size_t>(Uniform(0, static_cast<int>(pillars.size()) - 1));
    for (size_t i = 0; i < pillars.size(); ++i) {
        game::rows& pillar = pillars[i];
        if (kind == 0) pillar.circle = i == full ? pillar.tall : 0;
        else if (kind == 1) pillar.circle = Uniform(0, 1) == 1 ? pillar.tall : 0;
        else pillar.circle = Uniform(0, pillar.tall);
    }
}

void CandidatePool::PlaceTargets(std::vector<game::rows>& pillars) {
    std::vector<size_t> order(pillars.size());
    std::iota(order.begin(), order.end(), size_t{0});
    for (size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<size_t>(Uniform(0, static_cast<int>(i)))]);
    const int targets = Uniform(1, static_cast<int>(pillars.size()) - 1);
    for (int k = 0; k < targets; ++k) {
        game::rows& pillar = pillars[order[static_cast<size_t>(k)]];
        pillar.target = Uniform(1, pillar.tall);
    }
}

}  // namespace leveltool
