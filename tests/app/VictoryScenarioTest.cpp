// The victory screen: award, progress bar, multiplier offer and prize skin, through the runner.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;

namespace {

// Opens the victory screen of the stored level; afterwards the script is at the opening + `after`.
std::string WinAndWait(double after) {
    // The wait is counted from the end of the win itself: the fixture's delay brings the script to
    // the opening, and `after` is added on top, so the times in the tests below read as seconds
    // into the victory screen.
    return std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay + after) + "\n";
}

// Every skin of the shop already owned, so no prize is left to offer: entry 0 selected, the gold
// skins 1 to 3 and 9 to 17 and the video skins 4 to 8 unlocked.
std::string AllSkinsOwned() {
    std::string items;
    for (int i = 0; i < 18; ++i) {
        // Skins 4 to 8 get videoState 2 and the gold ones 0; the state "Unlock" is the same for
        // both kinds.
        const bool video = i >= 4 && i <= 8;
        // The comma goes before an entry, never after it, so the list has no trailing comma, which
        // JSON forbids.
        if (i) items += ",";
        items += i == 0 ? R"({"isSelected":true,"state":"Selected","videoState":0})"
                        : std::string(R"({"isSelected":false,"state":"Unlock","videoState":)") + (video ? "2" : "0") + "}";
    }
    // The list is built without a line break, because the script reads one command per line and
    // the whole JSON has to stay in this one.
    return "store text ItemRoot {\"itemList\":[" + items + "]}\n";
}

// The prize skin picked for the progress bar (its itemIndex), from a dump.
int PrizeOf(const nlohmann::json& state) { return std::stoi(state["store"]["currentSkinIndex"].get<std::string>()); }

// Looks the entry up by its "index" field, not by its place in the array. An index that is missing
// gives a null value, and a field read from that is null too, so the caller's comparison fails as
// an ordinary expectation.
nlohmann::json ShopEntry(const nlohmann::json& state, int itemIndex) {
    for (const auto& entry : state["shop"])
        if (entry["index"] == itemIndex) return entry;
    return nullptr;
}

// Progress 0.9 plus the level's 0.25 fills the bar at the first victory.
std::string FullBarVictory(const LevelFixture& levels) {
    // The sum is 0.9 + 0.25 = 1.15, past the full bar. The dump comes 0.1 s after the opening, so
    // Dump(0) shows the prize before it is offered or settled; the caller's own commands then
    // start 0.6 s after the opening.
    return "store int Level 1\nstore float process 0.9\n" + levels.Play() + WinAndWait(0.1) + "dump\nadvance 0.5\n";
}

// Plays one victory with a bar that stays short of full: 0.3 + 0.25 = 0.55. The saved values are
// checked first, then the samples taken along the way show how the percentage and the bar move to
// them.
TEST(VictoryScenario, FirstVictoryShowsTheAwardAdvancesTheProgressAndOffersTheMultiplier) {
    const LevelFixture levels({LevelFixture::Level(50, 3, 0.25), LevelFixture::Level(50, 3, 0.25)});
    std::string counts;
    // Six samples 0.2 s apart catch the count while it is running. They start 0.8 s after the
    // opening and end at 1.8 s; the final pair follows at 2.8 s, when the count has to be
    // finished.
    for (int i = 0; i < 6; ++i) counts += "advance 0.2\ninspect ScheduleText\ninspect ScheduleImg\n";
    const auto r = RunScript("store int Level 1\nstore float process 0.3\n" + levels.Play() + WinAndWait(0.1) +
                             "inspect goldText\ninspect ScheduleText\nadvance 0.5\ninspect getText\ninspect adText\n"
                             "inspect adPanel\ninspect playVideoBtn\ninspect lostBtn\ninspect continueBtn\n" + counts +
                             "advance 1.0\ninspect ScheduleText\ninspect ScheduleImg\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Logs("读取的进度为：0.3").size(), 1u);
    EXPECT_EQ(r.Logs("当前完成进度为：0.55").size(), 1u);
    EXPECT_EQ(r.Logs("保存当前进度：0.55").size(), 1u);
    // The store keeps the progress as a float, so 0.3 + 0.25 is compared with a float's tolerance
    // instead of exactly.
    EXPECT_FLOAT_EQ(r.Dump()["store"]["process"].get<float>(), 0.55f);
    EXPECT_EQ(r.Dump()["store"]["Level"], 2);
    EXPECT_EQ(r.Dump()["store"]["Gold"], 50);
    EXPECT_EQ(r.Inspects("goldText")[0]["text"], "+50");
    EXPECT_EQ(r.Inspects("getText")[0]["text"], "Get X3");
    // The offer shows the multiplied gold: 50 times the level's boost of 3.
    EXPECT_EQ(r.Inspects("adText")[0]["text"], "150");
    EXPECT_EQ(r.Inspects("adPanel")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("playVideoBtn")[0]["visible"], false);
    EXPECT_EQ(r.Inspects("lostBtn")[0]["visible"], false);
    EXPECT_EQ(r.Inspects("continueBtn")[0]["visible"], true);

    // The percentage counts up in whole numbers from 30 to 55 while the bar fills to 0.55.
    const auto percent = r.Inspects("ScheduleText");
    const auto bar = r.Inspects("ScheduleImg");
    // The first sample comes from the stored float times a hundred, which need not print as a
    // plain "30". It is therefore parsed as a double and compared loosely, and the whole-number
    // loop below starts at the second sample.
    const double first = std::stod(percent.front()["text"].get<std::string>());
    EXPECT_NEAR(first, 30, 1e-4) << "read back from the store at creation";
    int last = 30;
    for (size_t i = 1; i < percent.size(); ++i) {
        const std::string text = percent[i]["text"];
        const int value = std::stoi(text);
        // stoi stops at the first character that is no digit, so "31.5" would give 31 and print
        // back as "31". Comparing with the original text catches such a fraction.
        EXPECT_EQ(std::to_string(value), text) << "whole numbers only";
        EXPECT_GE(value, last);
        last = value;
    }
    EXPECT_EQ(percent.back()["text"], "55");
    double lastFill = 0.3;
    for (const auto& b : bar) {
        // The small allowance keeps float rounding between two equal fills from counting as a step
        // backwards.
        EXPECT_GE(b["fill"].get<double>(), lastFill - 1e-6);
        lastFill = b["fill"];
    }
    EXPECT_NEAR(bar.back()["fill"].get<double>(), 0.55, 1e-5);
}

// Wins the first level with three different boosts and watches the offer panel's visibility and
// size for each of them.
TEST(VictoryScenario, MultiplierPanelFollowsTheBoost) {
    struct Case {
        int boost;
        bool shown;
        bool pulses;
    };
    // Boost 0 means no offer, 3 a still panel and 5 a pulsing one.
    const Case cases[] = {{0, false, false}, {3, true, false}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("boost " + std::to_string(c.boost));
        const LevelFixture levels(LevelFixture::Repeat(3, 40, c.boost));
        std::string samples;
        // A pulsing panel can pass through its normal size at any single moment, so five samples
        // are taken, from 1.0 to 1.4 s after the opening, and the largest scale among them
        // decides.
        for (int i = 0; i < 5; ++i) samples += "advance 0.1\ninspect adPanel\n";
        const auto r = RunScript(levels.Play() + WinAndWait(0.9) + samples + "inspect totalText\n");
        ASSERT_EQ(r.status, 0);
        // Without a multiplier the gold total stands in the offer's place; with one it does not.
        EXPECT_EQ(r.Inspects("totalText").at(0)["visible"], !c.shown);
        if (!c.shown) {
            EXPECT_EQ(r.Inspects("totalText").at(0)["text"], "Total gold: 40");
        }
        double high = 0;
        for (const auto& panel : r.Inspects("adPanel")) {
            EXPECT_EQ(panel["visible"], c.shown);
            high = std::max(high, panel["scale"][0].get<double>());
        }
        if (c.shown) {
            // Comparing the two truth values checks both directions: boost 5 must grow more than
            // 2% beyond normal size at some sample, and boost 3 must not.
            EXPECT_EQ(high > 1.02, c.pulses) << high;
        }
    }
}

TEST(VictoryScenario, RatingAndTheContinueImageWaitLongerFromLevelFourOn) {
    struct Case {
        int won;
        bool rating;
        double grows;  // seconds after the opening
    };
    // Level 3 lies just before the change, with the image growing from 0.5 s. Levels 4 and 5 both
    // wait until 3.5 s, but the rating is asked for at level 4 and not again at 5.
    const Case cases[] = {{3, false, 0.5}, {4, true, 3.5}, {5, false, 3.5}};
    const LevelFixture levels(LevelFixture::Repeat(7));
    for (const Case& c : cases) {
        SCOPED_TRACE("won level " + std::to_string(c.won));
        // The two samples enclose the growth: one 0.1 s before it starts and one 0.35 s after. For
        // level 3 that is 0.4 s and 0.85 s after the opening, for levels 4 and 5 it is 3.4 s and
        // 3.85 s.
        const auto r = RunScript("store int Level " + std::to_string(c.won) + "\n" + levels.Play() +
                                 WinAndWait(c.grows - 0.1) + "inspect continueImg\nadvance 0.45\ninspect continueImg\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.Host("showRating").size(), c.rating ? 1u : 0u);
        if (c.rating) {
            EXPECT_EQ(r.Host("showRating")[0]["arg"], "");
        }
        const auto image = r.Inspects("continueImg");
        ASSERT_EQ(image.size(), 2u);
        EXPECT_EQ(image[0]["scale"][0], 0.0) << "not yet";
        EXPECT_EQ(image[1]["scale"][0], 1.0) << "grown in";
    }
}

// The variant is stored before the level is played, and the victory must change it both in the
// running game and in the store, or a restart would bring the old variant back.
TEST(VictoryScenario, EveryFifthLevelMovesTheDefaultSkinToItsNextVariant) {
    struct Case {
        int won;
        int variantBefore, variantAfter;
    };
    // Level 5 is the plain step from 0 to 1. Level 10 starts at variant 5, the last one, and wraps
    // round to 0. Level 6 is no multiple of five and leaves variant 2 as it was.
    const Case cases[] = {{5, 0, 1}, {10, 5, 0}, {6, 2, 2}};
    const LevelFixture levels(LevelFixture::Repeat(12));
    for (const Case& c : cases) {
        SCOPED_TRACE("won level " + std::to_string(c.won));
        const auto r = RunScript("store int Level " + std::to_string(c.won) + "\nstore int defultChange " +
                                 std::to_string(c.variantBefore) + "\n" + levels.Play() + WinAndWait(0.1) + "dump\n");
        ASSERT_EQ(r.status, 0);
        const bool moves = c.won % 5 == 0;
        EXPECT_EQ(r.Logs("-------" + std::to_string(c.won)).size(), moves ? 1u : 0u);
        EXPECT_EQ(r.Dump()["defultChange"], c.variantAfter);
        EXPECT_EQ(r.Dump()["store"]["defultChange"], c.variantAfter);
    }
}

// With every skin owned there is no prize: the progress display is hidden and the plain reward
// is shown even with the bar full; the fill stops at 1, so the next victory adds to 1, not more.
TEST(VictoryScenario, NoPrizeLeftHidesTheProgressAndTheBarStopsFull) {
    const LevelFixture levels(LevelFixture::Repeat(4, 40, 3, 0.25));
    const auto r = RunScript("store int Level 1\nstore float process 0.9\n" + AllSkinsOwned() + levels.Play() +
                             WinAndWait(2.7) + "inspect iconImg\ninspect schedule\ninspect ScheduleImg\n"
                             "inspect ScheduleText\ninspect adPanel\ninspect prizeDoneText\nclick continueBtn\nadvance 0.6\n" +
                             LevelFixture::kWin + "advance 3.7\n");
    ASSERT_EQ(r.status, 0);
    // The logged sum is not cut off: 0.9 + 0.25 gives 1.15, although the fill checked below stops
    // at 1.
    EXPECT_EQ(r.Logs("当前完成进度为：1.15").size(), 1u);
    EXPECT_EQ(r.Logs("3----").size(), 2u) << "the plain reward both times";
    // "1----" is the line logged when a prize is offered. A full bar alone must not lead there
    // when no skin is left to give.
    EXPECT_TRUE(r.Logs("1----").empty());
    for (const char* hidden : {"iconImg", "schedule", "ScheduleImg", "ScheduleText"})
        EXPECT_EQ(r.Inspects(hidden).at(0)["visible"], false) << hidden;
    EXPECT_EQ(r.Inspects("ScheduleImg")[0]["fill"], 1.0);
    EXPECT_EQ(r.Inspects("adPanel")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("prizeDoneText").at(0)["visible"], true) << "in the bar's place";
    EXPECT_EQ(r.Inspects("prizeDoneText").at(0)["text"], "Every skin collected!");
    // The second victory tells the two possible carries apart: 1 + 0.25 logs 1.25, while carrying
    // the uncut 1.15 would log 1.4.
    EXPECT_EQ(r.Logs("当前完成进度为：1.25").size(), 1u) << "the carried progress was the full bar";
}

// The last video skin offered and taken by its video: the next victories have no offer left, so
// neither its buttons nor its "Maybe next time!" may show, and the bar's place says where skins are.
TEST(VictoryScenario, AfterTheLastPrizeThePlainRewardShowsNoOfferButtons) {
    std::string items;
    for (int i = 0; i < 18; ++i) {
        if (i) items += ",";
        // Skin 8 is left as the one video skin still locked, so the draw can pick nothing else.
        // The gold skins stay locked as well, but they are not given as prizes.
        if (i == 0) items += R"({"isSelected":true,"state":"Selected","videoState":0})";
        else if (i >= 4 && i <= 7) items += R"({"isSelected":false,"state":"Unlock","videoState":2})";
        else items += R"({"isSelected":false,"state":"Lock","videoState":0})";  // gold skins and skin 8
    }
    const LevelFixture levels(LevelFixture::Repeat(4, 40, 3, 0.25));
    const std::string nextWin = std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay) + "\n";
    // The first victory is sampled 0.6 s after its opening, with the offer laid out. The video is
    // then answered with "suss", Continue leads to the next level, and its victory is sampled at
    // 0.1 s and again at 0.6 s.
    const auto r = RunScript("store int Level 1\nstore float process 0.9\nstore text ItemRoot {\"itemList\":[" + items +
                             "]}\n" + levels.Play() + WinAndWait(0.6) + "inspect lostBtn\n"
                             "click playVideoBtn\ncallback victoryPanel VideoCallback suss\nadvance 0.5\nclick continueBtn\nadvance 0.6\n" +
                             nextWin + "advance 0.1\ninspect lostBtn\ninspect playVideoBtn\nadvance 0.5\n"
                             "inspect lostBtn\ninspect playVideoBtn\ninspect lostText\ninspect prizeDoneText\n"
                             "inspect adPanel\ninspect continueBtn\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Inspects("lostBtn").at(0)["visible"], true) << "the last prize was on offer";
    EXPECT_EQ(ShopEntry(r.Dump(), 8)["state"], "Selected");
    EXPECT_EQ(r.Logs("没有可解锁项").size(), 1u) << "no prize left after it";
    const auto lost = r.Inspects("lostBtn");
    const auto video = r.Inspects("playVideoBtn");
    ASSERT_EQ(lost.size(), 3u);
    ASSERT_EQ(video.size(), 2u);
    // At the next opening and once its plain reward is laid out.
    for (size_t i = 0; i < 2; ++i) {
        // The first lostBtn sample belongs to the earlier victory with its offer, so the later two
        // are shifted by one to line up with the playVideoBtn samples.
        EXPECT_EQ(lost[i + 1]["visible"], false) << "sample " << i;
        EXPECT_EQ(video[i]["visible"], false) << "sample " << i;
    }
    EXPECT_EQ(r.Inspects("lostText")[0]["visible"], false);
    EXPECT_EQ(r.Inspects("adPanel")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("continueBtn")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("prizeDoneText").at(0)["visible"], true);
    EXPECT_EQ(r.Inspects("prizeDoneText").at(0)["text"], "More skins in the shop") << "gold skins are still locked";
}

// The game starts over after the last level; that level's victory screen says every level is done.
TEST(VictoryScenario, TheLastLevelsVictorySaysEveryLevelIsDone) {
    struct Case {
        int won;
        const char* title;
        const char* nextTitle;  // of the level after it
    };
    // With three levels, winning level 2 leads on to the last one, so the special title comes
    // second. Winning level 3 shows it at once, and the following victory is level 1 again with
    // the usual title.
    const Case cases[] = {{2, "Level Complete!", "Every level done!"}, {3, "Every level done!", "Level Complete!"}};
    const LevelFixture levels(LevelFixture::Repeat(3));
    for (const Case& c : cases) {
        SCOPED_TRACE("won level " + std::to_string(c.won));
        const auto r = RunScript("store int Level " + std::to_string(c.won) + "\n" + levels.Play() + WinAndWait(0.1) +
                                 "inspect titleText\nadvance 1\nclick continueBtn\nadvance 0.6\n" + WinAndWait(0.1) +
                                 "inspect titleText\ndump\n");
        ASSERT_EQ(r.status, 0);
        const auto titles = r.Inspects("titleText");
        ASSERT_EQ(titles.size(), 2u);
        EXPECT_EQ(titles[0]["text"], c.title);
        EXPECT_EQ(titles[1]["text"], c.nextTitle);
    }
}

// The bar reaches 0.55, so the prize is shown but not offered: its icon is the plain "Icon/n",
// where a full bar shows "Icon/Color_n".
TEST(VictoryScenario, PlainRewardShowsThePrizeInGrey) {
    const LevelFixture levels(LevelFixture::Repeat(3, 40, 3, 0.25));
    const auto r = RunScript("store int Level 1\nstore float process 0.3\n" + levels.Play() + WinAndWait(0.6) +
                             "dump\ninspect iconImg\ninspect lostBtn\ninspect schedule\ninspect ScheduleText\n");
    ASSERT_EQ(r.status, 0);
    // The skin is drawn by the game, so its index is read from the dump and not written into the
    // test.
    const int prize = PrizeOf(r.Dump());
    EXPECT_EQ(r.Inspects("iconImg")[0]["sprite"], "Icon/" + std::to_string(prize));
    EXPECT_EQ(r.Inspects("lostBtn")[0]["visible"], false);
    EXPECT_EQ(r.Inspects("schedule")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("ScheduleText")[0]["visible"], true);
    EXPECT_EQ(ShopEntry(r.Dump(), prize)["videoState"], 0) << "not offered yet";
}

// Follows one prize through its states by four dumps: before the offer, during it, after the
// video, and after Continue has settled it.
TEST(VictoryScenario, FullBarOffersThePrizeAndAWatchedVideoUnlocksIt) {
    const LevelFixture levels(LevelFixture::Repeat(3, 40, 3, 0.25));
    const auto r = RunScript(FullBarVictory(levels) +
                             "inspect playVideoBtn\ninspect lostBtn\ninspect continueBtn\ninspect goldText\n"
                             "inspect adPanel\ninspect iconImg\ndump\nclick playVideoBtn\n"
                             "callback victoryPanel VideoCallback suss\nadvance 0.1\ninspect unLockObj\n"
                             "inspect defultObj\ninspect unLockObjIcon\ninspect continueBtn\ndump\nadvance 2\n"
                             "inspect ScheduleImg\nclick continueBtn\nadvance 0.6\ninspect ScheduleImg\n"
                             "inspect unLockObj\ninspect defultObj\ndump\n");
    ASSERT_EQ(r.status, 0);
    // The first dump has to be used here, because by the last one a new prize has replaced this
    // one in the store.
    const int prize = PrizeOf(r.Dump(0));
    const std::string colour = "Icon/Color_" + std::to_string(prize);
    ASSERT_EQ(r.Host("initVideo").size(), 1u) << "prepared at the opening";
    EXPECT_EQ(r.Host("initVideo")[0]["arg"], "victoryPanel");
    EXPECT_EQ(r.Logs("1----").size(), 1u);
    EXPECT_EQ(r.Inspects("playVideoBtn")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("lostBtn")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("goldText")[0]["visible"], true) << "the gold just won stays in view";
    EXPECT_EQ(r.Inspects("adPanel")[0]["visible"], false);
    EXPECT_EQ(r.Inspects("iconImg")[0]["sprite"], colour);
    EXPECT_EQ(ShopEntry(r.Dump(1), prize)["videoState"], 1) << "offered";
    EXPECT_EQ(ShopEntry(r.Dump(1), prize)["state"], "Lock");

    ASSERT_EQ(r.Host("showVideo").size(), 1u);
    EXPECT_EQ(r.Host("showVideo")[0]["arg"], "victoryPanel");
    EXPECT_EQ(r.Inspects("unLockObj")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("defultObj")[0]["visible"], false);
    EXPECT_EQ(r.Inspects("unLockObjIcon")[0]["sprite"], colour);
    const auto continues = r.Inspects("continueBtn");
    EXPECT_EQ(continues[0]["visible"], false) << "hidden during the offer";
    EXPECT_EQ(continues[1]["visible"], true);
    bool reported = false;
    for (const auto& report : r.Host("GAReport")) reported = reported || report["arg"] == "skins";
    EXPECT_TRUE(reported);
    EXPECT_EQ(r.Logs("skins").size(), 1u);
    const auto unlocked = r.Dump(2);
    EXPECT_EQ(ShopEntry(unlocked, prize)["state"], "Selected");
    EXPECT_EQ(unlocked["selectedIndex"], prize);

    // Continue settles the prize: empty bar, progress 0, pick keys emptied and a new prize drawn.
    const auto bar = r.Inspects("ScheduleImg");
    // The first sample is taken 2 s after the unlock and still shows a full bar: watching the
    // video does not empty it, Continue does.
    EXPECT_EQ(bar[0]["fill"], 1.0);
    EXPECT_EQ(bar[1]["fill"], 0.0);
    EXPECT_EQ(r.Inspects("unLockObj")[1]["active"], false);
    EXPECT_EQ(r.Inspects("defultObj")[1]["active"], true);
    const auto settled = r.Dump();
    // The surplus is not kept: of the 1.15 reached, the 0.15 above the full bar is dropped too.
    EXPECT_EQ(settled["store"]["process"], 0.0);
    bool emptied = false;
    // The final dump already holds the newly drawn prize under this key, so the emptying in
    // between can be seen only in the recorded store writes.
    for (const auto& e : r.Events("store"))
        emptied = emptied || (e["op"] == "set" && e["key"] == "currentSkinIndex" && e["value"] == "");
    EXPECT_TRUE(emptied);
    EXPECT_NE(PrizeOf(settled), prize);
}

// "No, thanks" declines and goes on in one tap: the prize is settled and the next level comes in.
TEST(VictoryScenario, DeclinedPrizeIsSettledAndNotOfferedAgain) {
    const LevelFixture levels(LevelFixture::Repeat(3, 40, 3, 0.25));
    // The panel is inspected straight after the click, with no time advanced in between, so it has
    // to be closed by the tap itself and not by a later frame.
    const auto r = RunScript(FullBarVictory(levels) + "click lostBtn\ninspect victoryPanel\nadvance 0.6\ndump\n");
    ASSERT_EQ(r.status, 0);
    const int prize = PrizeOf(r.Dump(0));
    EXPECT_EQ(r.Logs("2----").size(), 1u);
    EXPECT_EQ(r.Inspects("victoryPanel").at(0)["visible"], false) << "closed by the same tap";
    const auto starts = r.Host("levelStart");
    // This has to stop the test when the list is empty, since back() below needs an element.
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back()["arg"], "2");
    const auto settled = r.Dump();
    EXPECT_EQ(settled["store"]["process"], 0.0);
    EXPECT_EQ(ShopEntry(settled, prize)["videoState"], 1) << "still offered in the shop, still locked";
    EXPECT_EQ(ShopEntry(settled, prize)["state"], "Lock");
    EXPECT_NE(PrizeOf(settled), prize) << "a different skin is the next prize";
    EXPECT_TRUE(r.Host("showVideo").empty());
}

}  // namespace

namespace {

TEST(VictoryScenario, PercentageStopsAtAHundredWhenTheBarOverflows) {
    // 0.9 stored plus the level's 0.25: the bar is full and the percentage must not read past 100.
    const LevelFixture levels(LevelFixture::Repeat(3, 40, 3, 0.25));
    // The last samples come 3.1 s after the opening, when the count has ended. Without the limit
    // the text would read 115.
    const auto r = RunScript(FullBarVictory(levels) + "advance 2.5\ninspect ScheduleText\ninspect ScheduleImg\n");
    ASSERT_EQ(r.status, 0);
    const auto percent = r.Inspects("ScheduleText");
    ASSERT_FALSE(percent.empty());
    EXPECT_EQ(percent.back()["text"], "100");
    EXPECT_DOUBLE_EQ(r.Inspects("ScheduleImg").back()["fill"].get<double>(), 1.0);
}

}  // namespace
