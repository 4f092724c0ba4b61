// The level tool's check over the shipped files, and its framing check catching boards that hide
// pillars or badges.
#include <gtest/gtest.h>

#include "tests/app/RunnerHarness.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/leveltool/LevelCheck.h"

namespace leveltool {
namespace {

using testing_runner::ReadAsset;

TEST(LevelCheck, ShippedLevelsPassWithEveryBoardFramedAndNothingHidden) {
    std::ostringstream out;
    // Without the random player (its own tests cover it), which would take a minute under the sanitizers.
    EXPECT_EQ(LevelCheck(out, false).Run(ReadAsset("levelConfig1030.json"), ReadAsset("PosConfig.json")), 0) << out.str();
    EXPECT_NE(out.str().find("by tenth:"), std::string::npos) << "the curve per tenth is printed";
}

// The shipped levels on layouts where neighbours stand too close: a back row behind a front row,
// or a front row squeezed together. The framing check must name what is hidden.
TEST(LevelCheck, FramingCatchesHiddenPillarsAndBadges) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> five;  // x, z of the 5-pillar board
        const char* expected;
    };
    const Case cases[] = {
        {"back row between the front pillars", {{-1.8, 0}, {-0.9, 1.4}, {0, 0}, {0.9, 1.4}, {1.8, 0}}, "covers pillar"},
        {"one row, rings touching", {{-1.7, 0}, {-0.85, 0}, {0, 0}, {0.85, 0}, {1.7, 0}}, "overlap on screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json layout = nlohmann::json::parse(ReadAsset("PosConfig.json"));
        nlohmann::json places = nlohmann::json::array();
        for (const auto& [x, z] : c.five) places.push_back({{"posx", x}, {"posy", 0}, {"posz", z}, {"rotx", 0}});
        layout["columnCounts"][3]["transform"] = places;
        std::ostringstream out;
        EXPECT_GT(LevelCheck(out, false).Run(ReadAsset("levelConfig1030.json"), layout.dump()), 0);
        EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str().substr(0, 2000);
    }
}

}  // namespace
}  // namespace leveltool
