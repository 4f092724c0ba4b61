#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// One pillar of a level: its height (also its capacity in rings, and the pillar template
// `tall` - 1), the rings it must hold (0: no target) and the rings it starts with.
struct rows {
    int tall = 0;
    int target = 0;
    int circle = 0;
};

// One level record. Levels are found by their position in the list; `level` is only a label.
struct Leves {
    int level = 0;
    int award = 0;      // gold paid for the win
    int boost = 0;      // gold multiplier offered for a video; 0: no offer
    float process = 0;  // share of the skin progress bar the win adds (1.0 fills it)
    std::vector<game::rows> rows;  // the pillars, in board order
};

// The level list in play order: entry n - 1 is level n.
struct LevelData {
    std::vector<Leves> levels;
};

// JSON keys are spelled exactly like the fields. Reading needs every key present; the
// configuration check reports a missing or mistyped key by name before these run.
void to_json(nlohmann::json& j, const rows& value);
void from_json(const nlohmann::json& j, rows& value);
void to_json(nlohmann::json& j, const Leves& value);
void from_json(const nlohmann::json& j, Leves& value);
void to_json(nlohmann::json& j, const LevelData& value);
void from_json(const nlohmann::json& j, LevelData& value);

}  // namespace game
