#include "platform/web/CheckedConfigs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/core/ConfigValidator.h"
#include "game/scene/BoardAssets.h"

namespace {

std::string ReadShipped(const std::string& name) {
    std::ifstream in(std::string(RINGPOUR_SHIPPED_ASSETS) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

game::ConfigCheck CheckShipped() {
    return game::ConfigValidator(game::PillarMarkerCounts())
        .CheckRules(ReadShipped("levelConfig1030.json"), ReadShipped("PosConfig.json"));
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The shipped configurations come back from their records exactly as the check read them: every
// level, pillar and place, the floats to the bit (compared through their JSON form).
TEST(CheckedConfigs, TheShippedConfigurationsComeBackAsTheCheckReadThem) {
    const game::ConfigCheck check = CheckShipped();
    ASSERT_TRUE(check.ok) << check.error;
    ASSERT_GT(check.levels.levels.size(), 100u);
    game::LevelData levels;
    game::Root layout;
    ASSERT_TRUE(platform::web::DecodeCheckedConfigs(Text(platform::web::EncodeCheckedConfigs(check.levels, check.layout)),
                                                    levels, layout));
    EXPECT_EQ(nlohmann::json(levels).dump(), nlohmann::json(check.levels).dump());
    EXPECT_EQ(nlohmann::json(layout).dump(), nlohmann::json(check.layout).dump());
}

// Anything but one whole record set is refused and leaves the outputs empty: each shorter cut of
// the bytes, a byte too many, another tag, and counts that the bytes left cannot hold (refused
// before anything is made for them).
TEST(CheckedConfigs, DamagedRecordsAreRefused) {
    game::LevelData levels;
    levels.levels.push_back({1, 20, 3, 0.26f, {{2, 0, 2}, {3, 3, 1}}});
    game::Root layout;
    layout.columnCounts.push_back({1, {{-0.728f, 0, 0, 0}, {0.712f, 0, 0, 15}}});
    const std::string good = Text(platform::web::EncodeCheckedConfigs(levels, layout));
    game::LevelData outLevels;
    game::Root outLayout;
    ASSERT_TRUE(platform::web::DecodeCheckedConfigs(good, outLevels, outLayout));
    EXPECT_EQ(outLayout.columnCounts.at(0).transform.at(1).rotx, 15);

    std::vector<std::pair<std::string, std::string>> damaged = {
        {"a byte too many", good + '\0'},
        {"another tag", "RPCC2" + good.substr(5)},
        // The level count's word (after the tag) claims four billion levels.
        {"a level count past the end", good.substr(0, 5) + "\xff\xff\xff\xff" + good.substr(9)},
    };
    for (size_t n = 0; n < good.size(); ++n) damaged.push_back({"cut at " + std::to_string(n), good.substr(0, n)});
    for (const auto& [what, bytes] : damaged) {
        outLevels = levels;
        outLayout = layout;
        EXPECT_FALSE(platform::web::DecodeCheckedConfigs(bytes, outLevels, outLayout)) << what;
        EXPECT_TRUE(outLevels.levels.empty()) << what;
        EXPECT_TRUE(outLayout.columnCounts.empty()) << what;
    }
}

}  // namespace
