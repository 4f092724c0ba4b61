/*
 * Checks a level list together with its pillar layouts and writes a report to the given stream.
 * Run parses and validates both texts, rates every level with one solver, then adds up the faults
 * found in the levels, the layout and the on-screen framing. After that it prints averages by
 * third and by tenth of the list. The random player's medians are held in a member, index for
 * index with the rated levels, so they must be filled before the level lines or the tenths are
 * printed. A configuration that fails validation ends the run before anything is rated.
 */
#include "app/leveltool/LevelCheck.h"

#include <algorithm>
#include <cstdio>

#include "app/leveltool/LayoutPlanner.h"
#include "app/leveltool/RandomPlayer.h"
#include "game/core/ConfigValidator.h"
#include "game/scene/BoardFrame.h"

namespace leveltool {
namespace {

constexpr int kPillarTemplates = 10;

// Returns a string so that several numbers with different precision can go into one "%s" table
// row. The 32-byte buffer cuts off longer text rather than overflowing.
std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Holds sums while MeansOf loops and averages once it returns; the tenths table uses it as well as
// the thirds.
struct ThirdMeans {
    double wrong = 0;
    double deadEnds = 0;
    double traps = 0;
    double moves = 0;
    double rating = 0;
};

// Averages the half-open range [begin, end).
ThirdMeans MeansOf(const std::vector<RatedLevel>& levels, size_t begin, size_t end) {
    ThirdMeans means;
    for (size_t i = begin; i < end; ++i) {
        means.wrong += levels[i].report.wrongMoveDensity;
        means.deadEnds += levels[i].report.deadEndDensity;
        means.traps += levels[i].report.trapMoveDensity;
        means.moves += levels[i].report.optimalMoves;
        means.rating += levels[i].rating;
    }
    // An empty range divides by 1, so it yields zeros instead of 0/0. With two levels the first
    // third is 0 to 0 and takes this path.
    const double n = end > begin ? static_cast<double>(end - begin) : 1;
    return {means.wrong / n, means.deadEnds / n, means.traps / n, means.moves / n, means.rating / n};
}

}  // namespace

std::vector<int> LevelCheck::MarkersPerHeight() {
    std::vector<int> markers;
    // Index 0 stands for height 1, so the list reads 1, 2, up to 10.
    for (int height = 1; height <= kPillarTemplates; ++height) markers.push_back(height);
    return markers;
}

LevelCheck::LevelCheck(std::ostream& out, bool playAtRandom) : out_(out), playAtRandom_(playAtRandom) {}

int LevelCheck::Run(const std::string& levelText, const std::string& layoutText) {
    const game::ConfigCheck config = game::CheckConfigs(levelText, layoutText, MarkersPerHeight());
    if (!config.ok) {
        out_ << "FAIL " << config.error << "\n";
        return 1;
    }
    game::LevelSolver solver;
    std::vector<RatedLevel> levels;
    const RandomPlayer player;
    // Cleared so that a second Run on the same object does not leave old medians in front and
    // shift every index.
    randomMedians_.clear();
    for (const game::Leves& level : config.levels.levels) {
        levels.push_back(RatedLevel::Rate(level, solver));
        randomMedians_.push_back(playAtRandom_ ? player.MedianMoves(game::PourPuzzle::FromLevel(level)) : -1);
    }
    const int failures = CheckLevels(levels) + CheckLayout(config.layout) + CheckFraming(levels, config.layout);
    PrintSummary(levels);
    PrintTenths(levels);
    out_ << (failures == 0 ? "OK" : "FAILED") << ": " << failures << " failure" << (failures == 1 ? "" : "s") << "\n";
    return failures;
}

int LevelCheck::CheckLevels(const std::vector<RatedLevel>& levels) {
    out_ << "level pillars rings moves states deadEnds wrong  trap   rating random pattern\n";
    int failures = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const RatedLevel& level = levels[i];
        PrintLine(level, randomMedians_[i]);
        const std::string label = "FAIL level " + std::to_string(i + 1) + ": ";
        std::vector<std::string> faults;
        // The two faults exclude each other, but either can be joined by a repeated pattern, so
        // one level can add two failures.
        if (!level.report.solvable) faults.push_back("cannot be won");
        else if (level.report.wonAtStart()) faults.push_back("is won at the start");
        // Only the direct neighbour is compared. The message prints i because the previous level
        // has index i - 1 and so number i: at i = 4, level 5 repeats level 4.
        if (i > 0 && level.signature == levels[i - 1].signature)
            faults.push_back("repeats the solution pattern of level " + std::to_string(i));
        for (const std::string& fault : faults) out_ << label << fault << "\n";
        failures += static_cast<int>(faults.size());
    }
    return failures;
}

int LevelCheck::CheckLayout(const game::Root& layout) {
    const std::vector<std::string> problems = LayoutPlanner().Problems(layout);
    for (const std::string& problem : problems) out_ << "FAIL layout: " << problem << "\n";
    return static_cast<int>(problems.size());
}

int LevelCheck::CheckFraming(const std::vector<RatedLevel>& levels, const game::Root& layout) {
    using game::BoardFrame;
    constexpr float kSlack = 2;  // pixels of touching that do not count as hiding
    int failures = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const game::Leves& level = levels[i].level;
        // Layout entries start at two pillars, so a five-pillar board uses entry 3. For fewer than
        // two pillars the unsigned subtraction wraps to a huge number, which is why the size is
        // tested before the entry is used.
        const size_t entry = level.rows.size() - 2;
        if (level.rows.size() < 2 || entry >= layout.columnCounts.size()) continue;  // the layout check says so
        const std::vector<game::TransformItem>& places = layout.columnCounts[entry].transform;
        std::vector<game::FramedPillar> pillars;
        // Stops at the shorter list, so a layout entry with too few places cannot be read past its
        // end.
        for (size_t k = 0; k < level.rows.size() && k < places.size(); ++k) {
            const game::TransformItem& at = places[k];
            pillars.push_back({{at.posx, at.posy, at.posz}, static_cast<float>(at.rotx), level.rows[k].tall,
                               level.rows[k].target, levels[i].Rings()});
        }
        const game::CameraPose pose = BoardFrame::Fit(pillars);
        const std::vector<BoardFrame::Footprint> prints = BoardFrame::Footprints(pose, pillars);
        std::vector<std::string> faults;
        const game::ScreenBox bounds = BoardFrame::Bounds(pose, pillars);
        // Screen y grows downwards. A board reaching 1 pixel past an edge passes; 3 pixels is a
        // fault.
        if (bounds.min.x < BoardFrame::kFreeLeft - kSlack || bounds.max.x > BoardFrame::kFreeRight + kSlack ||
            bounds.min.y < BoardFrame::kFreeTop - kSlack || bounds.max.y > BoardFrame::kFreeBottom + kSlack)
            faults.push_back("does not fit between the HUD and the bottom buttons");
        // Compares the badge's place in the whole-board footprints with the one computed for that
        // pillar by itself; it may sit lower by at most kBadgeLineUp.
        for (size_t a = 0; a < prints.size(); ++a)
            if (prints[a].badge.min.y > BoardFrame::FootprintOf(pose, pillars[a]).badge.min.y + BoardFrame::kBadgeLineUp)
                faults.push_back("the badge of pillar " + std::to_string(a) + " hangs below its pillar");
        // Column and badge-to-badge overlaps are symmetric, so a < b reports each pair once. A
        // badge covering a column has a direction, so both orders are tried: three pillars give 3
        // pairs but 6 badge-over-column tests.
        for (size_t a = 0; a < prints.size(); ++a)
            for (size_t b = 0; b < prints.size(); ++b) {
                if (a == b) continue;
                const std::string pair = std::to_string(a) + " and " + std::to_string(b);
                if (a < b && BoardFrame::ColumnsOverlap(pose, pillars[a], pillars[b], kSlack))
                    faults.push_back("pillars " + pair + " overlap on screen");
                if (prints[a].hasBadge && prints[a].badge.Overlaps(prints[b].column, kSlack))
                    faults.push_back("the badge of pillar " + std::to_string(a) + " covers pillar " + std::to_string(b));
                if (a < b && prints[a].hasBadge && prints[b].hasBadge && prints[a].badge.Overlaps(prints[b].badge, kSlack))
                    faults.push_back("the badges of pillars " + pair + " overlap");
            }
        for (const std::string& fault : faults) out_ << "FAIL level " << i + 1 << " framing: " << fault << "\n";
        failures += static_cast<int>(faults.size());
    }
    return failures;
}

void LevelCheck::PrintLine(const RatedLevel& level, int randomMedian) const {
    char line[160];
    // The temporary strings from Fixed live until the end of this statement, so their c_str()
    // pointers stay valid during the call.
    std::snprintf(line, sizeof line, "%5d %7d %5d %5d %6d %8d %5s %5s %8s %6d ", level.level.level, level.Pillars(),
                  level.Rings(), level.report.optimalMoves, level.report.reachableStates, level.report.deadEndStates,
                  Fixed(level.report.wrongMoveDensity, 2).c_str(), Fixed(level.report.trapMoveDensity, 2).c_str(),
                  Fixed(level.rating, 3).c_str(), randomMedian);
    // The signature is streamed separately, so its length is not limited by the line buffer.
    out_ << line << level.signature << "\n";
}

void LevelCheck::PrintSummary(const std::vector<RatedLevel>& levels) const {
    // With no levels, minmax_element would return end iterators that must not be dereferenced
    // below.
    if (levels.empty()) return;
    const auto [fewest, most] = std::minmax_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return a.report.optimalMoves < b.report.optimalMoves;
    });
    out_ << levels.size() << " levels; optimal moves " << fewest->report.optimalMoves << " to "
         << most->report.optimalMoves << "\n";
    out_ << "by third:      wrong  deadEnds  trap  moves  rating\n";
    const char* names[] = {"first", "middle", "last"};
    for (size_t third = 0; third < 3; ++third) {
        // Multiplying before dividing makes neighbouring ranges meet without gaps: 10 levels split
        // into 3, 3 and 4.
        const ThirdMeans m = MeansOf(levels, levels.size() * third / 3, levels.size() * (third + 1) / 3);
        char line[128];
        std::snprintf(line, sizeof line, "  %-8s    %5.3f  %6.3f  %5.3f  %5.2f  %5.3f\n", names[third], m.wrong,
                      m.deadEnds, m.traps, m.moves, m.rating);
        out_ << line;
    }
}

void LevelCheck::PrintTenths(const std::vector<RatedLevel>& levels) const {
    if (levels.empty()) return;
    out_ << "by tenth:  levels   moves  deadEnds  wrong  withDeadEnds  randomMedian\n";
    for (size_t tenth = 0; tenth < 10; ++tenth) {
        const size_t begin = levels.size() * tenth / 10, end = levels.size() * (tenth + 1) / 10;
        // Fewer than ten levels leave some tenths empty; skipping them also keeps the median
        // lookup below from indexing an empty vector.
        if (begin == end) continue;
        const ThirdMeans m = MeansOf(levels, begin, end);
        int withDeadEnds = 0;
        std::vector<int> medians;
        for (size_t i = begin; i < end; ++i) {
            // Counts levels that have dead ends, not the dead-end states themselves.
            withDeadEnds += levels[i].report.deadEndStates > 0 ? 1 : 0;
            medians.push_back(randomMedians_[i]);
        }
        std::sort(medians.begin(), medians.end());
        char line[160];
        // Level numbers are printed from 1 with both ends included: for 120 levels the second
        // tenth covers indexes 12 to 23 and reads 13-24. Its median is element 6 of 12 sorted
        // values, the upper of the two middle ones.
        std::snprintf(line, sizeof line, "  %4zu  %3zu-%-3zu  %5.2f   %5.3f   %5.3f   %5d/%-5zu   %6d\n", tenth + 1, begin + 1,
                      end, m.moves, m.deadEnds, m.wrong, withDeadEnds, end - begin, medians[medians.size() / 2]);
        out_ << line;
    }
}

}  // namespace leveltool
