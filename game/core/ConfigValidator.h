#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/LayoutData.h"
#include "game/core/LevelData.h"

namespace game {

// The outcome of checking both configurations. On success `ok` is set and the parsed records are
// filled; on failure `error` holds one line naming the resource ("levelConfig1030" or
// "PosConfig"), the level (counted from 1) or JSON path at fault, and the broken rule.
struct ConfigCheck {
    bool ok = false;
    std::string error;
    // One line per level that passes every rule but makes no puzzle: it cannot be won, or it is
    // already won when it starts. Such a level still plays; the lines are for the level designer.
    std::vector<std::string> warnings;
    LevelData levels;
    Root layout;
};

// The ranges a configuration must keep. Each one protects something the game does with the value:
// memory and time per board (pillars, rings, repeats), sums of gold that must not overflow a
// 32-bit integer even when multiplied (award x boost, the victory counter's steps), and pillars
// that stand where the camera sees them.
namespace limits {
inline constexpr int kMaxPillars = 8;           // pillars on one board
inline constexpr int kMaxAward = 1000000;       // gold for one win
inline constexpr int kMaxBoost = 100;           // multiplier offered for a video
inline constexpr double kMaxProcess = 1.0;      // share of the skin progress bar (1.0 fills it)
inline constexpr double kBoardReach = 10.0;     // |posx|, |posy|, |posz| inside the board holder
inline constexpr int kMaxTilt = 90;             // |rotx| in degrees
inline constexpr int kSolverStateLimit = 200000;  // a level's state search stops here, unjudged
// Bytes of one configuration text. The shipped level list is some 25 KB; a text beyond this is no
// real configuration, and parsing and judging it would take the game's memory and seconds.
inline constexpr size_t kMaxConfigBytes = size_t{1} << 20;
}  // namespace limits

// Checks the level list and the layout list against everything the board builder relies on:
// valid JSON (numbers within what a double holds); every field present with its type (whole
// numbers for the integer fields); at least one level; 2 to limits::kMaxPillars pillars per
// level; heights that have a pillar template; starting rings from 0 to the
// height of the tallest pillar (a pillar may start overfull);
// targets from 0 to the markers of their pillar; award, boost and process within their limits;
// for a level of p pillars, a layout entry at position p - 2 with columnCount x places >= p; and
// in every layout entry k (serving k + 2 pillars) a columnCount and a place count from 0 to
// k + 2, and places within the board's reach. Levels that break no rule are solved: one that
// cannot be won or is won at the start gives a warning line.
class ConfigValidator {
public:
    // markersPerHeight[h - 1] is the number of target markers on the pillar template of height h;
    // its size is the number of pillar templates.
    explicit ConfigValidator(std::vector<int> markersPerHeight);

    // Parses both texts and checks them; the first broken rule found is reported. When every rule
    // holds, every level is solved for the warnings.
    ConfigCheck Check(const std::string& levelText, const std::string& layoutText) const;
    // The same check without solving the levels (`warnings` stays empty): what the game needs
    // before it can build a board, for a caller that judges the levels later with JudgePuzzles.
    ConfigCheck CheckRules(const std::string& levelText, const std::string& layoutText) const;
    // One warning line per level that cannot be won or is won at the start, in level order. A level
    // whose search reaches limits::kSolverStateLimit states is left unjudged.
    static std::vector<std::string> JudgePuzzles(const LevelData& levels);

private:
    void CheckLevelList(const nlohmann::json& root) const;
    void CheckLevel(const nlohmann::json& level, size_t index) const;
    void CheckPillar(const nlohmann::json& pillar, size_t level, size_t index) const;
    void CheckLayoutList(const nlohmann::json& root) const;
    void CheckPlaces(const LevelData& levels, const Root& layout) const;

    std::vector<int> markersPerHeight_;
};

// One-call form of ConfigValidator(markersPerHeight).Check(levelText, layoutText).
ConfigCheck CheckConfigs(const std::string& levelText, const std::string& layoutText,
                         const std::vector<int>& markersPerHeight);

}  // namespace game
