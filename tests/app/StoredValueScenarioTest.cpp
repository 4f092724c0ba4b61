// Stored values a damaged or hand-edited store can hold: gold at the top of the integer range,
// a default-skin variant out of range, a "Level" of the wrong type, and a catalogue with one bad
// element or with no, several or an unowned selected skin. None of them may crash the game, wrap gold around or cost the player the rest.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "game/shop/ItemRoot.h"
#include "tests/app/LevelFixture.h"

using nlohmann::json;
using testing_runner::LevelFixture;
using testing_runner::RunScript;

namespace {

// The largest 32-bit int. The gold cases start just below it, so a plain int sum would pass it:
// 2147483640 plus an award of 50 is 2147483690, 43 over the top.
constexpr int kTop = 2147483647;

// Plays the fixture's win and then advances by the victory delay plus a margin. The text ends in a
// newline so that a case can append further commands to it.
std::string WinAndWait(double after) {
    return std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay + after) + "\n";
}

TEST(StoredValueScenario, GoldStopsAtTheTopOfTheRangeInEverySum) {
    struct Case {
        const char* name;
        int stored;
        std::string play;  // after the start screen, on level 1 (award 50, boost 5)
    };
    const Case cases[] = {
        {"win award", 2147483640, WinAndWait(1)},
        {"multiplier video", 2147483500, WinAndWait(1) + "click adPanel\ncallback adPanel VideoCallback suss\nadvance 0.6\n"},
        {"add-gold video", 2147483600,
         "click ShopBtn\nadvance 0.3\nclick addCoinBtn\ncallback addCoinBtn VideoCallback suss\nadvance 0.1\n"},
        {"already at the top", kTop, WinAndWait(1)},
    };
    const LevelFixture levels(LevelFixture::Repeat(3, 50, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript("store int Level 1\nstore int Gold " + std::to_string(c.stored) + "\n" + levels.Play() +
                                 c.play + "dump\n");
        ASSERT_EQ(r.status, 0) << r.trace.back().dump();
        EXPECT_EQ(r.Dump()["gold"], kTop);
        EXPECT_EQ(r.Dump()["store"]["Gold"], kTop);
        for (const auto& e : r.Events("store")) {
            if (e["op"] == "set" && e["key"] == "Gold") {
                EXPECT_GE(e["value"].get<long long>(), c.stored) << e.dump();
            }
        }
    }
}

TEST(StoredValueScenario, DefaultSkinVariantOutOfRangeGoesBackToTheFirst) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    // The valid variants are 0 to 5, so 6 and -1 are the nearest values outside on either side,
    // and kTop is the far extreme.
    for (const int stored : {6, 7, -1, kTop}) {
        SCOPED_TRACE("defultChange " + std::to_string(stored));
        const auto r = RunScript("store int Level 2\nstore int Gold 80\nstore int defultChange " + std::to_string(stored) +
                                 "\n" + levels.Header() + "start\ndump\n");
        ASSERT_EQ(r.status, 0);
        const json d = r.Dump();
        EXPECT_EQ(d["defultChange"], 0);
        EXPECT_EQ(d["store"]["defultChange"], 0);
        EXPECT_EQ(d["store"]["Gold"], 80) << "nothing else is touched";
        EXPECT_EQ(d["board"][0]["rings"], 2) << "the rings are built from a skin that exists";
        EXPECT_EQ(r.Logs("Stored defultChange " + std::to_string(stored) +
                         " is outside 0 to 5; the default skin goes back to variant 0")
                      .size(),
                  1u);
        // The bad number must not reach a model name either: with 6 stored, no lookup of
        // Model/ShopItem_06 may have failed.
        EXPECT_TRUE(r.Logs("Resource not found: Model/ShopItem_0" + std::to_string(stored)).empty());
    }
}

// A store that holds a player's progress is never cleared as a first run, whatever "Level" says:
// the level alone starts over at 1, with one line, and gold and skins are kept.
TEST(StoredValueScenario, LevelMissingOrUnplayableIsNoFirstRun) {
    const std::string skins = R"({"itemList":[{"isSelected":false,"state":"Unlock","videoState":0},)"
                              R"({"isSelected":true,"state":"Selected","videoState":0}]})";
    struct Case {
        const char* level;  // the script line that stores it
        const char* line;   // the start of the one error line
    };
    const Case cases[] = {
        {"store text Level three", "Stored Level is not a whole number"},
        {"store float Level 2.5", "Stored Level is not a whole number"},
        {"store text Level ", "Stored Level is not a whole number"},
        {"# no Level at all", "Stored Level is missing"},
        {"store int Level 0", "Stored Level is 0"},
    };
    const LevelFixture levels(LevelFixture::Repeat(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto r = RunScript(std::string(c.level) + "\nstore int Gold 640\nstore text ItemRoot " + skins + "\n" +
                                 levels.Header() + "start\ndump\n");
        ASSERT_EQ(r.status, 0);
        const json d = r.Dump();
        bool cleared = false;
        for (const auto& e : r.Events("store")) cleared = cleared || e["op"] == "clear";
        EXPECT_FALSE(cleared);
        EXPECT_EQ(d["level"], 1);
        EXPECT_EQ(d["store"]["Level"], 1);
        EXPECT_EQ(d["gold"], 640);
        EXPECT_EQ(d["store"]["Gold"], 640);
        EXPECT_EQ(d["selectedIndex"], 1) << "the owned skins are kept";
        EXPECT_EQ(r.Logs(std::string(c.line) + "; starting at level 1, gold and skins kept").size(), 1u);
    }
}

// Only a store that holds nothing starts a first run (and its clear).
TEST(StoredValueScenario, AnEmptyStoreIsAFirstRun) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    const auto r = RunScript(levels.Header() + "start\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Events("store").at(0)["op"], "clear");
    EXPECT_EQ(r.Dump()["store"]["Level"], 1);
    EXPECT_EQ(r.Dump()["store"]["Gold"], 0);
    for (const auto& e : r.Events("log")) EXPECT_NE(e["level"], "error") << e.dump();
}

// Gold that cannot be what the player has reads as 0, is stored as 0, and says so once.
TEST(StoredValueScenario, GoldThatIsNoWholeNumberOrBelowZeroReadsAsZeroWithOneLine) {
    struct Case {
        const char* gold;
        const char* line;
    };
    const Case cases[] = {
        {"store float Gold 12.5", "Stored Gold is not a whole number; it reads as 0"},
        {"store text Gold lots", "Stored Gold is not a whole number; it reads as 0"},
        {"store int Gold -40", "Stored Gold -40 is below 0; it reads as 0"},
    };
    const LevelFixture levels(LevelFixture::Repeat(3, 50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        const auto r = RunScript("store int Level 2\n" + std::string(c.gold) + "\n" + levels.Play() + "dump\n" +
                                 WinAndWait(1) + "dump\n");
        ASSERT_EQ(r.status, 0) << r.trace.back().dump();
        EXPECT_EQ(r.Dump(0)["gold"], 0);
        EXPECT_EQ(r.Dump(0)["store"]["Gold"], 0);
        EXPECT_EQ(r.Dump(0)["store"]["Level"], 2) << "nothing else is touched";
        EXPECT_EQ(r.Dump(1)["store"]["Gold"], 50) << "the next award counts from 0";
        EXPECT_EQ(r.Logs(c.line).size(), 1u);
    }
}

// Integer rows that hold no integer, as another program may leave them (SQLite keeps a NaN as
// NULL): neither clears the store, and each says so once.
TEST(StoredValueScenario, UnreadableIntegerRowsInTheStoreFileClearNothing) {
    const testing_runner::ScratchDir data;
    const std::string db = (data.path() / "ringpour.db").string();
    ASSERT_EQ(RunScript("store int Level 5\nstore int Gold 1234\nstore int defultChange 2\n", data.path().string()).status, 0);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE kv SET value = NULL WHERE key IN ('Level', 'Gold')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const LevelFixture levels(LevelFixture::Repeat(3));
    const auto r = RunScript(levels.Header() + "start\ndump\n", data.path().string());
    ASSERT_EQ(r.status, 0);
    for (const auto& e : r.Events("store")) EXPECT_NE(e["op"], "clear");
    EXPECT_EQ(r.Dump()["store"]["Level"], 1);
    EXPECT_EQ(r.Dump()["store"]["defultChange"], 2) << "the rest is kept";
    EXPECT_EQ(r.Logs("Stored Level is not a whole number; starting at level 1, gold and skins kept").size(), 1u);
    EXPECT_EQ(r.Logs("Stored Gold is not a whole number; it reads as 0").size(), 1u);
}

TEST(StoredValueScenario, OneBadCatalogueElementCostsOnlyThatElement) {
    struct Case {
        const char* name;
        const char* element1;  // element 1 as stored; elements 0, 2 and 3 are fine
        const char* element0;
        int selectedIndex;
        const char* entry0State;
    };
    const char* kGood0 = R"({"isSelected":false,"state":"Unlock","videoState":0})";
    // The first three rows damage element 1: a state name that is not known, a number in place of
    // an object, and a videoState of 99999999999, which does not fit a 32-bit int. The last row
    // has a good element 1 and puts null at position 0, which must come back as "Unlock". Element
    // 2 holds the selection in every row, so the expected index stays 2 and shows that later
    // positions do not shift.
    const Case cases[] = {
        {"unknown state", R"({"isSelected":false,"state":"Sold","videoState":0})", kGood0, 2, "Unlock"},
        {"not an object", "17", kGood0, 2, "Unlock"},
        {"wide video stage", R"({"isSelected":true,"state":"Unlock","videoState":99999999999})", kGood0, 2, "Unlock"},
        {"entry 0 bad, another selected", R"({"isSelected":false,"state":"Unlock","videoState":0})", "null", 2,
         "Unlock"},
    };
    const LevelFixture levels(LevelFixture::Repeat(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = std::string(R"({"itemList":[)") + c.element0 + "," + c.element1 +
                                   R"(,{"isSelected":true,"state":"Selected","videoState":0},)"
                                   R"({"isSelected":false,"state":"Unlock","videoState":0}]})";
        const auto r = RunScript("store int Level 2\nstore text ItemRoot " + stored + "\n" + levels.Header() +
                                 "start\ndump\n");
        ASSERT_EQ(r.status, 0);
        const json d = r.Dump();
        EXPECT_EQ(d["selectedIndex"], c.selectedIndex);
        EXPECT_EQ(d["shop"][0]["state"], c.entry0State);
        EXPECT_EQ(d["shop"][2]["state"], "Selected");
        EXPECT_EQ(d["shop"][3]["state"], "Unlock") << "the elements after the bad one are kept";
        const auto root = game::ItemRoot::FromJson(d["store"]["ItemRoot"].get<std::string>());
        ASSERT_TRUE(root) << "the stored catalogue is readable again";
        EXPECT_EQ(root->itemList[3].state, "Unlock");
        size_t lines = 0;
        // rfind with position 0 matches only at the start of the text, so this is a prefix test.
        // Its bool adds 0 or 1 to the count, and the position and reason that follow the prefix
        // are left open.
        for (const auto& e : r.Events("log"))
            lines += e["text"].get<std::string>().rfind("Stored ItemRoot: unreadable element at position ", 0) == 0;
        EXPECT_EQ(lines, 1u);
    }
}

// A stored catalogue that selects no skin, several, or one the player never got: after the start
// exactly one owned skin is selected, it is the one the rings wear and the one shop card that says
// "In use", no owned skin is lost, and the repaired list is what is stored (so the next start has
// nothing to repair). A healthy list is left exactly as it was stored.
TEST(StoredValueScenario, CatalogueSelectsExactlyOneOwnedSkin) {
    constexpr int kEntries = 18;
    using game::Items;
    struct Case {
        const char* name;
        std::map<int, Items> stored;  // over the first-run list: entry 0 selected, the rest locked
        int inUse;
        // Indices whose state must be anything but "Lock" after the start; the one in use is among
        // them.
        std::set<int> owned;
        bool repaired;
    };
    const Items kOwned{false, "Unlock", 0};
    const Items kSelected{true, "Selected", 0};
    // Each row overlays the first-run list, so entry 0 stays selected unless the row replaces it.
    // In the row with {1, kSelected}, entries 0 and 1 are therefore both selected, and the later
    // one wins. Entry 5 shows how a video skin counts as owned: selected with videoState 3 it is
    // kept, selected with videoState 0 it is locked again and the selection falls back to entry 0.
    // In the last row the flag alone decides, so entry 2 is in use although its state says
    // "Unlock".
    const Case cases[] = {
        {"healthy", {{0, kOwned}, {2, kSelected}, {6, {false, "Unlock", 2}}}, 2, {0, 2, 6}, false},
        {"none selected", {{0, kOwned}, {1, kOwned}, {6, {false, "Unlock", 2}}}, 0, {0, 1, 6}, true},
        {"two selected: the later one is on the rings", {{1, kSelected}, {3, kOwned}}, 1, {0, 1, 3}, true},
        {"two selected, the earlier a video skin", {{0, kOwned}, {5, {true, "Selected", 3}}, {9, kSelected}}, 9,
         {0, 5, 9}, true},
        {"a gold skin selected but never bought", {{3, {true, "Lock", 0}}}, 0, {0}, true},
        {"a video skin selected but never unlocked", {{0, kOwned}, {2, kOwned}, {5, {true, "Selected", 0}}}, 0,
         {0, 2}, true},
        {"selected in the flag only", {{0, kOwned}, {2, {true, "Unlock", 0}}}, 2, {0, 2}, true},
    };
    const LevelFixture levels(LevelFixture::Repeat(3));
    std::string inspectCards;
    // One inspect per card, in index order, so that the inspect event at position i belongs to
    // card i in the checks below.
    for (int i = 0; i < kEntries; ++i) inspectCards += "inspect ShopItem_" + std::to_string(i) + "/SelectedView\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ItemRoot root;
        for (int i = 0; i < kEntries; ++i) root.itemList.push_back(i == 0 ? kSelected : Items{false, "Lock", 0});
        for (const auto& [i, item] : c.stored) root.itemList[static_cast<size_t>(i)] = item;
        // Written by the game's own serializer, which lets the healthy row compare the stored text
        // character for character.
        const std::string text = root.ToJson();
        // The first dump is taken before the shop opens, so it shows what the start alone
        // repaired. The restart then loads whatever the first session stored, and the second dump
        // shows the result.
        const auto r = RunScript("store int Level 2\nstore text ItemRoot " + text + "\n" + levels.Play() + "dump\nclick ShopBtn\nadvance 0.3\n" +
                                 inspectCards + "restart\ndump\n");
        ASSERT_EQ(r.status, 0);
        const json d = r.Dump(0);
        EXPECT_EQ(d["selectedIndex"], c.inUse);
        EXPECT_GT(d["board"][0]["rings"].get<int>() + d["board"][1]["rings"].get<int>(), 0);
        const std::vector<json> cards = r.Events("inspect");
        // Both sizes are asserted, not just expected, because the loop below indexes the cards and
        // the stored list up to kEntries.
        ASSERT_EQ(cards.size(), static_cast<size_t>(kEntries));
        const auto stored = game::ItemRoot::FromJson(d["store"]["ItemRoot"].get<std::string>());
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->itemList.size(), static_cast<size_t>(kEntries));
        for (int i = 0; i < kEntries; ++i) {
            const json e = d["shop"][static_cast<size_t>(i)];
            const std::string state = e["state"];
            // The flag, the state text and the card's view must agree on the same single entry; a
            // repair that fixed only one of them would fail here.
            EXPECT_EQ(e["selected"], i == c.inUse) << i;
            EXPECT_EQ(state == "Selected", i == c.inUse) << i;
            EXPECT_EQ(state != "Lock", c.owned.count(i) == 1) << i;
            EXPECT_EQ(cards[static_cast<size_t>(i)]["visible"], i == c.inUse) << "the In use card of " << i;
            const Items& s = stored->itemList[static_cast<size_t>(i)];
            EXPECT_EQ(s, (Items{e["selected"], state, e["videoState"]})) << "stored as shown: " << i;
        }
        // Only the healthy row must keep its exact text. The others are compared entry by entry
        // with the dump above.
        if (!c.repaired) {
            EXPECT_EQ(d["store"]["ItemRoot"], text);
        }
        size_t lines = 0;
        // The log events cover both starts, so a repair that was not saved would be reported again
        // after the restart and make the count 2.
        for (const auto& e : r.Events("log"))
            lines += e["text"].get<std::string>().rfind("Stored ItemRoot does not select exactly one owned skin (", 0) == 0;
        EXPECT_EQ(lines, c.repaired ? 1u : 0u) << "one line, and nothing left to repair after a restart";
        EXPECT_EQ(r.Dump(1)["selectedIndex"], c.inUse);
        EXPECT_EQ(r.Dump(1)["store"]["ItemRoot"], d["store"]["ItemRoot"]);
    }
}

}  // namespace
