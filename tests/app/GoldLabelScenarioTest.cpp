// Every way the player's gold changes goes through its one owner: the HUD's gold label, the shop's
// coin label, the game manager's working copy and the stored "Gold" all end on the same amount. A
// writer that changed the stored gold behind the owner's back would leave the labels behind.
#include <gtest/gtest.h>

#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;

namespace {

std::string WinAndWait(double after) {
    return std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay + after) + "\n";
}

const char* kOpenShop = "click ShopBtn\nadvance 0.3\n";
const char* kCloseShop = "click backBtn\nadvance 0.3\n";

TEST(GoldLabelScenario, EveryGoldChangeReachesBothLabelsAndTheStore) {
    const LevelFixture levels(LevelFixture::Repeat(4, 50, 3));
    struct Case {
        const char* name;
        std::string script;  // from the stored progress to the moment the labels are read
        int gold;            // the gold everything shows then
        bool shopOpened;     // the shop's coin label exists (the shop was opened once)
    };
    const std::string player = "store int Level 2\nstore int Gold 100\n";
    const Case cases[] = {
        {"first run", levels.Play(), 0, false},
        {"a win, seen once the victory screen closes", player + levels.Play() + WinAndWait(1) + "click continueBtn\nadvance 0.6\n",
         150, false},
        {"the multiplier video", player + levels.Play() + WinAndWait(1) + "click adPanel\ncallback adPanel VideoCallback suss\nadvance 0.6\n",
         250, false},
        {"the shop's gold video, seen on the HUD once the shop closes",
         player + levels.Play() + kOpenShop + "click addCoinBtn\ncallback addCoinBtn VideoCallback suss\nadvance 0.1\n" + kCloseShop,
         200, true},
        {"a gold buy", "store int Level 2\nstore int Gold 420\n" + levels.Play() + kOpenShop + "click buyBtn\nadvance 22\n" + kCloseShop,
         120, true},
        // The shop closed before the video's answer came: nothing covers the HUD, which shows it at once.
        {"the gold video answered after the shop closed",
         player + levels.Play() + kOpenShop + "click addCoinBtn\n" + kCloseShop + "callback addCoinBtn VideoCallback suss\nadvance 0.1\n",
         200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript(c.script + "inspect gold\ninspect coinText\ndump\n");
        ASSERT_EQ(r.status, 0) << r.trace.back().dump();
        EXPECT_EQ(r.Dump()["store"]["Gold"], c.gold);
        EXPECT_EQ(r.Dump()["gold"], c.gold);
        EXPECT_EQ(r.Inspects("gold").at(0)["text"], std::to_string(c.gold));
        if (c.shopOpened) {
            EXPECT_EQ(r.Inspects("coinText").at(0)["text"], std::to_string(c.gold));
        }
    }
}

// Under a screen that covers it the HUD keeps the gold it showed; the shop's own label moves at once.
TEST(GoldLabelScenario, TheShopsCoinLabelFollowsAtOnceWhileTheHudWaits) {
    const LevelFixture levels(LevelFixture::Repeat(4, 50, 3));
    const auto r = RunScript("store int Level 2\nstore int Gold 420\n" + levels.Play() + kOpenShop +
                             "click addCoinBtn\ncallback addCoinBtn VideoCallback suss\nadvance 0.1\ninspect coinText\ninspect gold\n"
                             "click buyBtn\ninspect coinText\ninspect gold\n");
    ASSERT_EQ(r.status, 0) << r.trace.back().dump();
    const auto coins = r.Inspects("coinText");
    const auto hud = r.Inspects("gold");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]["text"], "520");
    EXPECT_EQ(coins[1]["text"], "220");
    EXPECT_EQ(hud[0]["text"], "420");
    EXPECT_EQ(hud[1]["text"], "420");
}

}  // namespace
