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
    LevelData levels;
    Root layout;
};

// Checks the level list and the layout list against everything the board builder relies on:
// valid JSON; every field present with its type (whole numbers for the integer fields); at
// least one level; at least 2 pillars per level; heights that have a pillar template; targets
// and starting rings not negative; targets within the markers of their pillar; and, for a level
// of p pillars, a layout entry at position p - 2 with columnCount x places >= p.
class ConfigValidator {
public:
    // markersPerHeight[h - 1] is the number of target markers on the pillar template of height h;
    // its size is the number of pillar templates.
    explicit ConfigValidator(std::vector<int> markersPerHeight);

    // Parses both texts and checks them; the first broken rule found is reported.
    ConfigCheck Check(const std::string& levelText, const std::string& layoutText) const;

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
