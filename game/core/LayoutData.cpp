/*
 * Converts the pillar layouts to and from JSON. The overloads nest: the library finds the one for
 * each inner type, so converting a Root runs down through its column entries to the single places.
 */
#include "game/core/LayoutData.h"

#include "game/core/ShortestDecimal.h"

namespace game {

void to_json(nlohmann::json& j, const TransformItem& value) {
    j = nlohmann::json{{"posx", ShortestDecimal(value.posx)},
                       {"posy", ShortestDecimal(value.posy)},
                       {"posz", ShortestDecimal(value.posz)},
                       {"rotx", value.rotx}};
}

// `at` throws on a missing key, and by then the fields read earlier have already been overwritten.
void from_json(const nlohmann::json& j, TransformItem& value) {
    j.at("posx").get_to(value.posx);
    j.at("posy").get_to(value.posy);
    j.at("posz").get_to(value.posz);
    j.at("rotx").get_to(value.rotx);
}

void to_json(nlohmann::json& j, const ColumnCountsItem& value) {
    j = nlohmann::json{{"columnCount", value.columnCount}, {"transform", value.transform}};
}

void from_json(const nlohmann::json& j, ColumnCountsItem& value) {
    j.at("columnCount").get_to(value.columnCount);
    // Replaces the whole list, running the TransformItem reader on each element.
    j.at("transform").get_to(value.transform);
}

void to_json(nlohmann::json& j, const Root& value) { j = nlohmann::json{{"columnCounts", value.columnCounts}}; }

void from_json(const nlohmann::json& j, Root& value) { j.at("columnCounts").get_to(value.columnCounts); }

}  // namespace game
