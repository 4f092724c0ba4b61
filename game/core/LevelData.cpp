/*
 * Converts the level list to and from JSON, one overload pair per nesting depth. Converting a
 * LevelData reaches each Leves and, through it, each pillar record.
 */
#include "game/core/LevelData.h"

#include "game/core/ShortestDecimal.h"

namespace game {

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

// Fields are filled in order, so a throw from a missing or mistyped key leaves the record partly
// read.
void from_json(const nlohmann::json& j, Leves& value) {
    j.at("level").get_to(value.level);
    j.at("award").get_to(value.award);
    j.at("boost").get_to(value.boost);
    j.at("process").get_to(value.process);
    // The member hides the struct of the same name only inside Leves; the elements still go
    // through the `rows` reader above.
    j.at("rows").get_to(value.rows);
}

void to_json(nlohmann::json& j, const LevelData& value) { j = nlohmann::json{{"levels", value.levels}}; }

void from_json(const nlohmann::json& j, LevelData& value) { j.at("levels").get_to(value.levels); }

}  // namespace game
