#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// One pillar place: local position inside the board holder and the tilt about X in degrees.
struct TransformItem {
    float posx = 0;
    float posy = 0;
    float posz = 0;
    int rotx = 0;
};

// The layout of one pillar count: `transform` lists the places in board order, and the layout
// lookup repeats that list `columnCount` times.
struct ColumnCountsItem {
    int columnCount = 0;
    std::vector<TransformItem> transform;
};

// The layouts by pillar count: entry k serves boards of k + 2 pillars.
struct Root {
    std::vector<ColumnCountsItem> columnCounts;
};

// JSON keys are spelled exactly like the fields; reading needs every key present.
void to_json(nlohmann::json& j, const TransformItem& value);
void from_json(const nlohmann::json& j, TransformItem& value);
void to_json(nlohmann::json& j, const ColumnCountsItem& value);
void from_json(const nlohmann::json& j, ColumnCountsItem& value);
void to_json(nlohmann::json& j, const Root& value);
void from_json(const nlohmann::json& j, Root& value);

}  // namespace game
