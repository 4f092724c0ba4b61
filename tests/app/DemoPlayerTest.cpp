// The solver plays the shipped levels through the real game: every level must be winnable by taps
// on the screen points of its pillars (so layouts where pillars hide each other fail here).
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/DemoPlayer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/files/FolderFiles.h"
#include "tests/app/RunnerHarness.h"

namespace {

int ShippedLevelCount() {
    engine::Log log;
    engine::Resources res(log);
    const platform::FolderFiles files(RINGPOUR_ASSET_DIR);
    res.SetFiles(&files);
    return static_cast<int>(nlohmann::json::parse(res.LoadText("levelConfig1030").value_or("{}"))["levels"].size());
}

TEST(DemoPlayer, WinsEveryShippedLevelByTapsAndStartsOverAfterTheLast) {
    const int levels = ShippedLevelCount();
    ASSERT_GE(levels, 100);
    runner::DemoPlayer::Options options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    options.levels = levels + 1;
    std::ostringstream out;
    EXPECT_EQ(runner::DemoPlayer(options).Play(out), 0) << out.str().substr(out.str().size() > 2000 ? out.str().size() - 2000 : 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("won level " + std::to_string(levels) + " "), std::string::npos);
    // After the last level the game starts over at level 1.
    const size_t last = text.rfind("Level 1:");
    EXPECT_GT(last, text.find("won level " + std::to_string(levels) + " "));
}

}  // namespace
