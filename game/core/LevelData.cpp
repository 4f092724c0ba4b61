#include "game/core/LevelData.h"

#include <charconv>
#include <cstdlib>

namespace game {
namespace {

// A float written as the shortest decimal that reads back as the same float, so 0.34f is stored
// as 0.34 and not as the double 0.3400000035762787.
double ShortestDecimal(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

void to_json(nlohmann::json& j, const rows& value) {
    j = nlohmann::json{{"tall", value.tall}, {"target", value.target}, {"circle", value.circle}};
}

void from_json(const nlohmann::json& j, rows& value) {
    j.at("tall").get_to(value.tall);
    j.at("target").get_to(value.target);
    j.at("circle").get_to(value.circle);
}

void to_json(nlohmann::json& j, const Leves& value) {
    j = nlohmann::json{{"level", value.level},
                       {"award", value.award},
                       {"boost", value.boost},
                       {"process", ShortestDecimal(value.process)},
                       {"rows", value.rows}};
}

void from_json(const nlohmann::json& j, Leves& value) {
    j.at("level").get_to(value.level);
    j.at("award").get_to(value.award);
    j.at("boost").get_to(value.boost);
    j.at("process").get_to(value.process);
    j.at("rows").get_to(value.rows);
}

void to_json(nlohmann::json& j, const LevelData& value) { j = nlohmann::json{{"levels", value.levels}}; }

void from_json(const nlohmann::json& j, LevelData& value) { j.at("levels").get_to(value.levels); }

}  // namespace game
