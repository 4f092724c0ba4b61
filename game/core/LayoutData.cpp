#include "game/core/LayoutData.h"

#include <charconv>
#include <cstdlib>

namespace game {
namespace {

// A float written as the shortest decimal that reads back as the same float (-0.728f is stored
// as -0.728, not as the double -0.7279999852180481).
double ShortestDecimal(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

void to_json(nlohmann::json& j, const TransformItem& value) {
    j = nlohmann::json{{"posx", ShortestDecimal(value.posx)},
                       {"posy", ShortestDecimal(value.posy)},
                       {"posz", ShortestDecimal(value.posz)},
                       {"rotx", value.rotx}};
}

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
    j.at("transform").get_to(value.transform);
}

void to_json(nlohmann::json& j, const Root& value) { j = nlohmann::json{{"columnCounts", value.columnCounts}}; }

void from_json(const nlohmann::json& j, Root& value) { j.at("columnCounts").get_to(value.columnCounts); }

}  // namespace game
