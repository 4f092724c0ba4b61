// Whole behaviours of the board, driven through the scenario runner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/GameManager.h"
#include "tests/app/RunnerHarness.h"

using testing_runner::FlatLayout;
using testing_runner::RunScript;
using testing_runner::ScratchDir;

namespace {

// Pillar 0: 3 rings of 3; pillar 1: 1 ring of 3; pillar 2: empty, capacity 4, target 2;
// pillar 3: full, 2 of 2.
const char* kBoardLevels = R"({"levels":[
  {"level":1,"award":40,"boost":3,"process":0.25,"rows":[
    {"tall":3,"target":0,"circle":3},{"tall":3,"target":0,"circle":1},
    {"tall":4,"target":2,"circle":0},{"tall":2,"target":0,"circle":2}]},
  {"level":2,"award":50,"boost":0,"process":0.25,"rows":[
    {"tall":3,"target":0,"circle":2},{"tall":3,"target":2,"circle":0}]}
]})";

// Every test gets a fresh fixture, and with it its own level and layout files. Header() only names
// these files to the runner, so a test can still put stored values before `start`; Play() goes on
// until the board can be tapped.
class BoardScenario : public ::testing::Test {
protected:
    std::string Header() const {
        return "resource levelConfig1030 " + levels_ + "\nresource PosConfig " + layout_ + "\n";
    }
    // Starts the game and slides the start screen away, so taps reach the board.
    std::string Play() const { return Header() + "start\nclick startBtn\nadvance 0.4\n";
    }
    // Must stay the first member: members are initialised in declaration order, and the two below
    // write their files through it.
    ScratchDir dir_;
    std::string levels_ = dir_.Write("levels.json", kBoardLevels);
    std::string layout_ = dir_.Write("layout.json", FlatLayout());
};

// Host calls and store writes are merged into one list in trace order, so the test fixes their
// order relative to each other. Store events for keys other than these three are left out, which
// lets other settings be written in between.
TEST_F(BoardScenario, FreshStartStoresDefaultsAndBuildsLevelOne) {
    const auto r = RunScript(Header() + "start\ndump\n");
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> order;
    for (const auto& e : r.trace) {
        if (e["ev"] == "host") order.push_back("host " + e["msg"].get<std::string>() + " " + e["arg"].dump());
        // The clear is tested first, so || stops there and the key of such an event is not looked
        // up.
        const bool progressKey = e["ev"] == "store" && (e["op"] == "clear" || e["key"] == "Level" ||
                                                        e["key"] == "defultChange" || e["key"] == "Gold");
        if (progressKey) order.push_back("store " + e["op"].get<std::string>() + (e["op"] == "set" ? " " + e["key"].get<std::string>() + "=" + e["value"].dump() : ""));
    }
    const std::vector<std::string> expected = {
        "host openGame \"\"", "store clear", "store set Level=1", "store set defultChange=0", "store set Gold=0",
        "host levelStart \"1\"", "host initInterstitial \"GameManager\""};
    // Only the beginning of the list is compared. The size check keeps the iterator range below
    // from running past the end.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(r.Logs("当前关卡等级：1，目前已有金币数量为:0").size(), 1u);

    const auto state = r.Dump();
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["gold"], 0);
    ASSERT_EQ(state["board"].size(), 4u);
    // These repeat the rows of level 1: "tall" becomes the capacity, "circle" the rings and
    // "target" the target.
    const int capacities[] = {3, 3, 4, 2}, rings[] = {3, 1, 0, 2}, targets[] = {0, 0, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(state["board"][i]["capacity"], capacities[i]) << i;
        EXPECT_EQ(state["board"][i]["rings"], rings[i]) << i;
        EXPECT_EQ(state["board"][i]["target"], targets[i]) << i;
        // Holds for the full pillar 3 as well, so "accepting" says that the board is unlocked, not
        // that there is room.
        EXPECT_EQ(state["board"][i]["accepting"], true) << i;
    }
    EXPECT_EQ(state["board"][2]["satisfied"], false);
    EXPECT_EQ(state["board"][2]["check"], false);
    EXPECT_EQ(state["selected"], nullptr);
}

// The dumps bracket the end of each lock. After the lift it lies between 0.45 s and 0.47 s, after
// the drop back between 0.48 s and 0.52 s, each counted from its own tap. A change to the
// animation times has to move these windows too.
TEST_F(BoardScenario, LiftLocksTheBoardUntilTheRingsRestThenDropBackVibratesPerRing) {
    const auto r = RunScript(Play() +
                             "tap 0\ndump\nadvance 0.45\ndump\nadvance 0.02\ndump\n"
                             "tap 0\nadvance 0.48\ndump\nadvance 0.04\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Dump(0)["board"][0]["lifted"], true);
    // Pillar 1 was not tapped, which shows that the lock covers the whole board and not just the
    // lifted pillar.
    EXPECT_EQ(r.Dump(0)["board"][1]["accepting"], false);
    EXPECT_EQ(r.Dump(0)["selected"], 0);
    EXPECT_EQ(r.Dump(1)["board"][1]["accepting"], false) << "still locked 0.45 s after the tap";
    EXPECT_EQ(r.Dump(2)["board"][1]["accepting"], true) << "accepting again 0.46 s after the tap";
    // Drop back: selection cleared at once, locked until the top ring's bounce ends + 0.1 s.
    EXPECT_EQ(r.Dump(3)["board"][0]["lifted"], false);
    EXPECT_EQ(r.Dump(3)["selected"], nullptr);
    EXPECT_EQ(r.Dump(3)["board"][0]["accepting"], false);
    EXPECT_EQ(r.Dump(4)["board"][0]["accepting"], true);
    const auto vibrations = r.Host("Vibrate");
    // One for each of pillar 0's three rings as they drop back; the lift adds none.
    ASSERT_EQ(vibrations.size(), 3u);
    for (const auto& v : vibrations) EXPECT_EQ(v["arg"], "30");
}

// Taps made while rings move are kept (one lift and one pour ahead) and carried out in order once
// the board is at rest; what is no longer legal by then is refused.
TEST_F(BoardScenario, TapsMadeWhileRingsMoveAreCarriedOutOnceTheyRest) {
    // Each case starts from rings {3, 1, 0, 2} with room for {3, 3, 4, 2}. In the second one, 0
    // onto 1 moves two rings and gives {1, 3, 0, 2}; the kept taps then pour 3 onto 2, giving {1,
    // 3, 2, 0}, and pillar 2 reaches its target of 2. The target is an exact count: the fourth
    // case leaves three rings there and does not win.
    struct Case {
        const char* what;
        std::string taps;
        std::vector<int> rings;
        nlohmann::json selected;
        size_t refused;
        bool won;
    } cases[] = {
        {"a pour tapped during the lift", "tap 0\nadvance 0.1\ntap 1\n", {1, 3, 0, 2}, nullptr, 0, false},
        {"a lift and a pour tapped during a move, in order",
         "tap 0\nadvance 0.5\ntap 1\nadvance 0.2\ntap 3\nadvance 0.1\ntap 2\n", {1, 3, 2, 0}, nullptr, 0, true},
        {"a third tap ahead is dropped",
         "tap 0\nadvance 0.05\ntap 1\nadvance 0.05\ntap 3\nadvance 0.05\ntap 2\n", {1, 3, 0, 2}, 3, 0, false},
        {"a kept lift of a pillar emptied meanwhile is refused", "tap 0\nadvance 0.5\ntap 2\nadvance 0.1\ntap 0\n",
         {0, 1, 3, 2}, nullptr, 1, false},
        {"a kept pour onto a pillar filled meanwhile is refused",
         "tap 0\nadvance 0.5\ntap 1\nadvance 0.1\ntap 3\nadvance 0.1\ntap 1\n", {1, 3, 0, 2}, 3, 1, false},
        {"taps after the winning pour are dropped",
         "tap 3\nadvance 0.5\ntap 2\nadvance 0.1\ntap 0\nadvance 0.1\ntap 1\n", {3, 1, 2, 0}, nullptr, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 2 s at the end let the kept taps play out, so the dump shows the board at rest.
        const auto r = RunScript(Play() + c.taps + "advance 2\ndump\n");
        ASSERT_EQ(r.status, 0);
        const auto state = r.Dump();
        for (size_t i = 0; i < c.rings.size(); ++i) EXPECT_EQ(state["board"][i]["rings"], c.rings[i]) << "pillar " << i;
        EXPECT_EQ(state["selected"], c.selected);
        // A dropped tap makes no sound, while a kept one that has become illegal plays the
        // refusal. This count is what tells the two apart.
        EXPECT_EQ(r.Sounds(game::GameManager::kRefusedSound).size(), c.refused);
        EXPECT_EQ(r.Host("levelComplete").size(), c.won ? 1u : 0u);
    }
}

// Pillar 0 lifts three rings, but pillar 1 already holds one of three, so two move and one
// returns. The dumps fall 0.3 s, 0.6 s and 0.95 s after the second tap: during the move, after the
// counts have changed but with the board still locked, and at rest.
TEST_F(BoardScenario, MoveCarriesAsManyAsFitAndTheRestFallBack) {
    const auto r = RunScript(Play() + "tap 0\nadvance 0.5\ntap 1\nadvance 0.3\ndump\nadvance 0.3\ndump\n"
                             "advance 0.35\ndump\ninspect mainPos\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Logs("当前目标位置可以下落2个").size(), 1u);
    EXPECT_EQ(r.Dump(0)["board"][0]["accepting"], false) << "locked during the move";
    const auto after = r.Dump(1);
    EXPECT_EQ(after["board"][0]["rings"], 1);
    EXPECT_EQ(after["board"][1]["rings"], 3);
    EXPECT_EQ(after["board"][0]["lifted"], false);
    EXPECT_EQ(after["selected"], nullptr);
    EXPECT_EQ(after["destination"], nullptr);
    EXPECT_EQ(after["board"][0]["accepting"], false) << "the ring left behind is still falling back";
    EXPECT_EQ(r.Dump(2)["board"][0]["accepting"], true) << "accepting again once it rests, 0.9 s after the tap";
    // Two rings landed: one landing sound each (clip 0) and one vibration each; the lift had its own.
    EXPECT_EQ(r.Sounds(0).size(), 2u);
    EXPECT_EQ(r.Sounds(game::GameManager::kLiftSound).size(), 1u);
    // The ring that falls back to pillar 0 adds neither a landing sound nor a vibration, so both
    // counts stay at two.
    EXPECT_EQ(r.Host("Vibrate").size(), 2u);
    // Pillar 2 still lacks its two rings, so the move must not be announced as a win.
    EXPECT_TRUE(r.Logs("游戏胜利！已有金币：0，当前关卡获得金币:40，共有：40").empty());
}

// Pillar 3 holds two of two rings, so nothing can be poured. The rotation is read on a ring of
// that full pillar, first 0.05 s after the tap and again 0.4 s later, when the turn must be over.
TEST_F(BoardScenario, FullPillarMakesTheLiftedRingsWobbleAndKeepsTheSelection) {
    const auto r = RunScript(Play() + "tap 0\nadvance 0.5\ntap 3\nadvance 0.05\ndump\n"
                             "inspect mainPos/Pillar_3/RingHolder/Ring_00\nadvance 0.4\n"
                             "inspect mainPos/Pillar_3/RingHolder/Ring_00\ndump\n");
    ASSERT_EQ(r.status, 0);
    const auto state = r.Dump(0);
    EXPECT_EQ(state["selected"], 0);
    EXPECT_EQ(state["board"][0]["lifted"], true);
    EXPECT_EQ(state["board"][0]["accepting"], true) << "a refused move does not lock";
    EXPECT_EQ(state["board"][3]["rings"], 2);
    EXPECT_TRUE(r.Sounds(0).empty()) << "nothing lands";
    EXPECT_EQ(r.Sounds(game::GameManager::kRefusedSound).size(), 1u) << "the wobble has its own sound";
    EXPECT_TRUE(r.Host("Vibrate").empty());
    const auto inspects = r.Events("inspect");
    ASSERT_EQ(inspects.size(), 2u);
    const double zMid = inspects[0]["rotation"][2];
    EXPECT_GT(zMid, 1.0) << "rings turn while wobbling";
    const double zEnd = inspects[1]["rotation"][2];
    EXPECT_NEAR(zEnd, 0.0, 1e-3) << "and come back upright";
}

// Level 2 needs a single pour: both rings of pillar 0 go to pillar 1, whose target is 2. The award
// of 50 on top of the stored 100 gives the announced 150.
TEST_F(BoardScenario, WinningMoveLocksTheBoardAndAnnouncesTheWin) {
    const auto r = RunScript("store int Level 2\nstore int Gold 100\n" + Play() + "tap 0\nadvance 0.5\ntap 1\n"
                             "advance 0.6\ndump\n");
    ASSERT_EQ(r.status, 0);
    const auto complete = r.Host("levelComplete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0]["arg"], "2,0");
    EXPECT_EQ(r.Logs("游戏胜利！已有金币：100，当前关卡获得金币:50，共有：150").size(), 1u);
    const auto state = r.Dump();
    EXPECT_EQ(state["board"][1]["satisfied"], true);
    EXPECT_EQ(state["board"][1]["check"], true);
    EXPECT_EQ(state["board"][0]["accepting"], false) << "the won board stays locked";
}

TEST_F(BoardScenario, RestartKeepsTheStore) {
    const auto r = RunScript(Header() + "store int Level 2\nstore int Gold 350\nstart\ndump\nrestart\ndump\n");
    ASSERT_EQ(r.status, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.Dump(i)["level"], 2);
        EXPECT_EQ(r.Dump(i)["gold"], 350);
        EXPECT_EQ(r.Dump(i)["store"]["Gold"], 350);
    }
    // The trace covers both the start and the restart. A clear belongs to a start with nothing
    // stored, so here it would wipe the player's progress.
    for (const auto& e : r.Events("store")) EXPECT_NE(e["op"], "clear");
}

// The list has two levels, so 9 is out of range. The fallback is also written back to the store,
// and the four pillars show that level 1 was really built, since level 2 has two.
TEST_F(BoardScenario, StoredLevelBeyondTheListStartsOverAtLevelOne) {
    const auto r = RunScript(Header() + "store int Level 9\nstart\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Dump()["level"], 1);
    EXPECT_EQ(r.Dump()["store"]["Level"], 1);
    EXPECT_EQ(r.Dump()["board"].size(), 4u);
}

// The scripts cover a pillar index that is out of range, an unknown command, a value that is not
// an integer, an unknown object and an advance without a start. In each the error event must be
// the last in the trace, so nothing is recorded after the failing command.
TEST(ScenarioRunner, CommandErrorsEndTheRunWithAnErrorEvent) {
    const char* bad[] = {"start\ntap 9\n", "frobnicate\n", "store int Gold twelve\n", "start\nclick NoSuchThing\n",
                         "advance 1\n"};
    for (const char* script : bad) {
        const auto r = RunScript(script);
        EXPECT_EQ(r.status, 1) << script;
        ASSERT_FALSE(r.trace.empty()) << script;
        EXPECT_EQ(r.trace.back()["ev"], "error") << script;
    }
}

// The double space is the point: splitting the line into words and joining them again would lose
// it. For the `answer` command only its acceptance is checked.
TEST(ScenarioRunner, TextArgumentsKeepTheirSpaces) {
    const auto r = RunScript("store text ItemRoot a b  c\nanswer getSP IsAudio,false  yes no\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Dump()["store"]["ItemRoot"], "a b  c");
}

}  // namespace

namespace {

// Adds nothing to the fixture; googletest takes the suite name from the class, so this puts the
// landing test in a suite of its own.
class LandingScenario : public BoardScenario {};

// The rings of a pour land one after another, each with its sound and vibration, and the board
// takes taps once the last has come to rest; a stack dropped back onto its pillar lands with a sound.
TEST_F(LandingScenario, APoursRingsLandOneByOneAndADropBackLandsAudibly) {
    // All three rings fit on the empty pillar 2, so none falls back. Three is not its target of 2,
    // so the level is not won and the board goes on taking taps: the next tap on 2 lifts the stack
    // and the last one drops it back.
    const auto r = RunScript(Play() + "tap 0\nadvance 0.5\ntap 2\nadvance 0.66\ndump\nadvance 0.06\ndump\n"
                             "tap 2\nadvance 0.6\ntap 2\nadvance 0.6\n");
    ASSERT_EQ(r.status, 0);
    const auto landings = r.Sounds(0);
    ASSERT_EQ(landings.size(), 4u) << "three landings of the pour, one for the drop-back";
    const auto vibrations = r.Host("Vibrate");
    ASSERT_EQ(vibrations.size(), 3u + 3u) << "one per landing ring, one per dropped-back ring";
    // Stops before index 3, which in both lists belongs to the drop-back and not to the pour.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(landings[i]["t"].get<double>() - landings[i - 1]["t"].get<double>(), 0.05, 0.02) << i;
        EXPECT_NEAR(vibrations[i]["t"].get<double>() - vibrations[i - 1]["t"].get<double>(), 0.05, 0.02) << i;
    }
    // The two dumps, 0.66 s and 0.72 s after the pour's tap, enclose the moment the board unlocks.
    // Changing the spacing of the landings or the bounce shifts it.
    EXPECT_EQ(r.Dump(0)["board"][2]["accepting"], false) << "the top ring is still landing";
    EXPECT_EQ(r.Dump(1)["board"][2]["accepting"], true);
    // The drop-back sounds as the stack reaches its pillar, before the bounce that vibrates.
    EXPECT_NEAR(vibrations[3]["t"].get<double>() - landings[3]["t"].get<double>(), 0.1, 0.02);
}

}  // namespace
