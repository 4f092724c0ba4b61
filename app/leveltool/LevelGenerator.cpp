/*
 * Builds a full level list with its layout by running the separate stages in order. One solver
 * serves both the tutorial search and the random pool; the sequencer then takes both sets, rewards
 * are applied, and the levels are copied into the result. A missing tutorial board or a short list
 * returns early with the reason in error.
 */
#include "app/leveltool/LevelGenerator.h"

#include <utility>

#include "app/leveltool/CandidatePool.h"
#include "app/leveltool/LayoutPlanner.h"
#include "app/leveltool/LevelSequencer.h"
#include "app/leveltool/RewardPlan.h"
#include "app/leveltool/TutorialSearch.h"

namespace leveltool {

LevelGenerator::LevelGenerator(Options options) : options_(options) {}

LevelGenerator::Result LevelGenerator::Generate(std::ostream& log) const {
    Result result;
    game::LevelSolver solver;

    std::vector<RatedLevel> tutorial;
    const TutorialSearch search;
    for (const Lesson& lesson : TutorialSearch::Lessons()) {
        std::optional<RatedLevel> found = search.Find(lesson, solver);
        if (!found) {
            result.error = "no board fits the tutorial lesson for " + std::to_string(lesson.pillars) + " pillars";
            return result;
        }
        log << "tutorial level " << tutorial.size() + 1 << ": " << found->Pillars() << " pillars, "
            << found->report.optimalMoves << " moves, " << found->Rings() << " rings\n";
        tutorial.push_back(std::move(*found));
    }

    CandidatePool::Options poolOptions;
    poolOptions.seed = options_.seed;
    poolOptions.size = options_.poolSize;
    std::vector<RatedLevel> pool = CandidatePool(poolOptions).Build(solver);
    log << "candidate pool: " << pool.size() << " boards\n";

    LevelSequencer::Options order;
    order.count = options_.count;
    result.rated = LevelSequencer(order).Order(std::move(tutorial), std::move(pool));
    if (static_cast<int>(result.rated.size()) < options_.count) {
        result.error = "the pool holds too few distinct boards for " + std::to_string(options_.count) + " levels";
        return result;
    }
    // Must run before the copy below, or whatever it changes in the rated levels would be missing
    // from result.levels.
    RewardPlan().Apply(result.rated);
    for (const RatedLevel& rated : result.rated) result.levels.levels.push_back(rated.level);
    result.layout = LayoutPlanner().Plan();
    // Reached only past both early returns, so callers can tell a complete result from one that
    // stopped.
    result.ok = true;
    return result;
}

}  // namespace leveltool
