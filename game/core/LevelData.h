#pragma once
#include <vector>
#include <nlohmann/json.hpp>
namespace game {
struct rows { int tall=0, target=0, circle=0; };
struct Leves { int level=0, award=0, boost=0; float process=0; std::vector<game::rows> rows; };
struct LevelData { std::vector<Leves> levels; };
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(rows, tall, target, circle)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Leves, level, award, boost, process, rows)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelData, levels)
}
