#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "app/leveltool/RatedLevel.h"
#include "game/core/LayoutData.h"

namespace leveltool {

// Checks a level list and its layouts the way the game needs them: the configuration rules,
// every level solvable and not won at the start, no level repeating the solution pattern of the
// one before, layouts that fit the screen and the tutorial hands, and boards that the camera can
// frame with nothing hidden. Prints one line per level
// and a summary of how difficulty develops over the list.
class LevelCheck {
public:
    // The game's pillar templates: heights 1 to 10, each with one target marker per ring.
    static std::vector<int> MarkersPerHeight();

    // Without `playAtRandom` the random player's column reads -1 and the check runs much faster.
    explicit LevelCheck(std::ostream& out, bool playAtRandom = true);

    // Returns the number of failures found (a configuration that breaks a rule counts as one).
    int Run(const std::string& levelText, const std::string& layoutText);

private:
    int CheckLevels(const std::vector<RatedLevel>& levels);
    int CheckLayout(const game::Root& layout);
    // Every level framed as the game frames it: the board, its lifted stacks and its badges fit
    // between the HUD and the bottom buttons, no pillar or badge hides another, and every badge
    // hangs right under its own pillar.
    int CheckFraming(const std::vector<RatedLevel>& levels, const game::Root& layout);
    void PrintLine(const RatedLevel& level, int randomMedian) const;
    void PrintSummary(const std::vector<RatedLevel>& levels) const;
    // Per tenth of the list: mean optimal moves, mean dead-end and wrong-move density, how many
    // levels hold dead ends, and the median of the random player's median moves.
    void PrintTenths(const std::vector<RatedLevel>& levels) const;

    std::vector<int> randomMedians_;

    std::ostream& out_;
    bool playAtRandom_;
};

}  // namespace leveltool
