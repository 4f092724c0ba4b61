// Edge cases of the puzzle core: layout lookup, board building, pillars, skins and ring moves,
// driven through the scenario runner with small fixture levels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/runner/ScenarioRunner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventTrigger.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::ScratchDir;
using testing_runner::StepRun;

namespace {

// Builds small boards from fixture files, plays them through the runner and compares the live
// objects or the recorded trace with worked-out values. Tests that need only the outcome use
// RunScript and its dump; those that inspect rings, materials or positions keep a StepRun and
// reach the game through GameManager::instance. The helpers dereference that instance, so a script
// containing `start` has to run first. Rings are looked at in two ways, as children of a pillar's
// holder and as entries of its childList, and several tests require both to agree.
constexpr double kFrame = 1.0 / 60;

// A layout whose two-pillar entry puts the pillars at the given depths, and whose three-pillar
// entry repeats the places A, B, C (tilts 0, 10, 0) three times.
std::string DepthLayout(float z0, float z1) {
    // An entry offers columnCount times its number of transforms: 1 x 2 = 2 places here, and 3 x 3
    // = 9 in the entry below. z0 belongs to pillar 0 and z1 to pillar 1.
    nlohmann::json two{{"columnCount", 1},
                       {"transform", {{{"posx", -1.2}, {"posy", 0.0}, {"posz", z0}, {"rotx", 0}},
                                      {{"posx", 1.2}, {"posy", 0.0}, {"posz", z1}, {"rotx", 0}}}}};
    nlohmann::json three{{"columnCount", 3},
                         {"transform", {{{"posx", -2.0}, {"posy", 0.5}, {"posz", 1.0}, {"rotx", 0}},
                                        {{"posx", 0.0}, {"posy", 0.0}, {"posz", 2.0}, {"rotx", 10}},
                                        {{"posx", 2.0}, {"posy", -0.5}, {"posz", 3.0}, {"rotx", 0}}}}};
    return nlohmann::json{{"columnCounts", {two, three}}}.dump();
}

// A level list and a layout of one's own, with the lines that load them and start play.
class Fixture {
public:
    // Takes one JSON array of rows per level and wraps it in a full level record. Award 40 and
    // boost 5 are fixed here, and the board-building test expects exactly these numbers. Rows that
    // are not valid JSON make parse throw before any script runs.
    Fixture(const std::vector<std::string>& rowsPerLevel, const std::string& layout) {
        nlohmann::json list = nlohmann::json::array();
        // Level numbers count from 1 in the order given, so the second rows string is the one
        // reached with a stored Level of 2.
        int number = 1;
        for (const std::string& rows : rowsPerLevel)
            list.push_back({{"level", number++}, {"award", 40}, {"boost", 5}, {"process", 0.2},
                            {"rows", nlohmann::json::parse(rows)}});
        levels_ = dir_.Write("levels.json", nlohmann::json{{"levels", list}}.dump());
        layout_ = dir_.Write("layout.json", layout);
    }
    // Ends with a line break and holds no `start`, so a test can put store commands before it and
    // its own commands after it.
    std::string Header() const { return "resource levelConfig1030 " + levels_ + "\nresource PosConfig " + layout_ + "\n"; }
    // Leaves the board in play with the start button already clicked, so that the next script line
    // can be a tap.
    std::string Play() const { return Header() + "start\nclick startBtn\nadvance 0.4\n"; }

private:
    ScratchDir dir_;
    std::string levels_;
    std::string layout_;
};

// Valid only after a script has started the game in a run that is still alive.
game::GameManager& Manager() { return *game::GameManager::instance; }
// at() throws for an index outside the board, and a negative index becomes a huge size_t and
// throws as well.
game::GamePillars& Pillar(int i) { return *Manager().pillarsList.at(static_cast<size_t>(i)); }
// The object whose children are the pillar's rings; a moved ring is re-parented to the
// destination's holder.
engine::GameObject& Holder(int i) { return *Pillar(i).childParent; }

// Child order is top first: three resting rings read 0.7, 0.35, 0 in height. The result is a
// snapshot of pointers, so a test can take it before a move and compare afterwards.
std::vector<engine::GameObject*> Rings(int pillar) {
    std::vector<engine::GameObject*> out;
    for (int c = 0; c < Holder(pillar).childCount(); ++c) out.push_back(Holder(pillar).GetChild(c));
    return out;
}

// The pillar's ring list, as objects.
std::vector<engine::GameObject*> ListOf(int pillar) {
    std::vector<engine::GameObject*> out;
    for (const engine::ObjectRef& ring : Pillar(pillar).childList) out.push_back(ring.Get());
    return out;
}

// Heights are local to the holder, top ring first, so the bottom slot is 0 wherever the pillar
// stands on the board.
std::vector<float> RingHeights(int pillar) {
    std::vector<float> ys;
    for (engine::GameObject* ring : Rings(pillar)) ys.push_back(ring->localPosition.y);
    return ys;
}

// Gives an empty string when there is no renderer or no material, so a missing part shows up as a
// failed name comparison and not as a null access.
std::string MaterialOf(const engine::GameObject& o) {
    auto* r = o.GetComponent<engine::MeshRenderer>();
    return r && r->sharedMaterial() ? r->sharedMaterial()->name : "";
}

std::string MeshOf(const engine::GameObject& o) {
    auto* r = o.GetComponent<engine::MeshRenderer>();
    return r && r->mesh ? r->mesh->name : "";
}

// Log lines that begin with `prefix`.
size_t LogsStartingWith(const testing_runner::RunResult& r, const std::string& prefix) {
    size_t n = 0;
    // rfind with position 0 can match only at the very start of the text, so a line that merely
    // contains the prefix further on is not counted.
    for (const auto& line : r.Events("log")) n += line["text"].get<std::string>().rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

void ExpectHeights(const std::vector<float>& actual, const std::vector<float>& expected) {
    // An ASSERT in a helper leaves just the helper: a wrong size skips the loop below, which would
    // index past the end, while the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "ring " << i;
}

// --- layout lookup and board building ---

TEST(CoreEdgeScenario, LayoutEntryRepeatsItsPlacesAndEveryLookupReplacesTheTilts) {
    Fixture f({R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":0},{"tall":3,"target":3,"circle":0}])"},
              DepthLayout(0, 0));
    StepRun run;
    ASSERT_TRUE(run.Run(f.Header() + "start\n"));
    game::GameManager& gm = Manager();

    // The three-pillar board stands in places A, B, C with their tilts.
    const glm::vec3 places[] = {{-2.0f, 0.5f, 1.0f}, {0, 0, 2.0f}, {2.0f, -0.5f, 3.0f}};
    const float tilts[] = {0, 10, 0};
    ASSERT_EQ(gm.pillarsList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::GameObject& pillar = Pillar(i).gameObject();
        EXPECT_EQ(pillar.localPosition, places[i]) << i;
        EXPECT_NEAR(pillar.localEulerAngles().x, tilts[i], 1e-3) << i;
    }

    // The lookup returns the entry's whole supply, 3 x 3 = 9 places, and not just the three asked
    // for; place i is places[i % 3].
    const std::vector<glm::vec3> repeated = gm.GetPostion(3);
    ASSERT_EQ(repeated.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(repeated[i], places[i % 3]) << i;
    // GetPostion returns the places but leaves the matching tilts in xRotates, so the tilts have
    // to be read before the next lookup replaces them.
    EXPECT_EQ(gm.xRotates, (std::vector<float>{0, 10, 0, 0, 10, 0, 0, 10, 0}));

    EXPECT_EQ(gm.GetPostion(2).size(), 2u) << "two pillars use the first entry";
    EXPECT_EQ(gm.xRotates.size(), 2u);

    // With columnCount 0 the entry for three pillars supplies 3 x 0 = 0 places, so the lookup
    // finds nothing and must also clear the two tilts left by the call above.
    gm.posData.columnCounts[1].columnCount = 0;
    EXPECT_TRUE(gm.GetPostion(3).empty());
    EXPECT_TRUE(gm.xRotates.empty()) << "the tilts of the previous lookup are dropped";
}

TEST(CoreEdgeScenario, BoardTakesTemplatesByHeightAndTheRecordsAwardAndBoost) {
    Fixture f({R"([{"tall":3,"target":0,"circle":1},{"tall":4,"target":0,"circle":0},{"tall":4,"target":2,"circle":0},{"tall":5,"target":0,"circle":0}])"},
              testing_runner::FlatLayout());
    StepRun run;
    ASSERT_TRUE(run.Run(f.Header() + "start\n"));
    // Names follow the "tall" values 3, 4, 4, 5; the repeated 4 shows that two pillars can come
    // from the same template.
    const std::string names[] = {"Pillar_3", "Pillar_4", "Pillar_4", "Pillar_5"};
    engine::GameObject& board = *Manager().mainPos;
    ASSERT_EQ(board.childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(board.GetChild(i)->name(), names[i]) << i;
        EXPECT_EQ(&Pillar(i).gameObject(), board.GetChild(i)) << i;
        // Four pillars are centred on 0 with a spacing of 1.2, which gives x = -1.8, -0.6, 0.6 and
        // 1.8.
        EXPECT_NEAR(Pillar(i).gameObject().localPosition.x, (i - 1.5f) * 1.2f, 1e-4) << i;
    }
    EXPECT_EQ(Manager().boost, 5);
    EXPECT_EQ(Manager().currentGold, 40);
}

TEST(CoreEdgeScenario, BackgroundFollowsSkinAndVariant) {
    struct Case {
        int skin, variant, background;
    };
    // For skin 0 the variant decides: 1 and 2 give background 1, while 0, 3, 4 and 5 give
    // background 0. The row {3, 1, 0} shows that variant 1 does not bring background 1 to another
    // skin.
    const Case cases[] = {{0, 1, 1}, {0, 2, 1}, {5, 2, 1}, {2, 0, 1}, {6, 4, 1}, {0, 0, 0}, {0, 3, 0},
                          {0, 4, 0}, {0, 5, 0}, {1, 0, 0}, {3, 1, 0}, {17, 0, 0}};
    LevelFixture levels(LevelFixture::Repeat(2));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Header() + "start\n"));
    game::GameManager& gm = Manager();
    for (const Case& c : cases) {
        // The fields are set directly and ChangeBg is called by hand, so one running game can go
        // through the whole table.
        gm.selectedIndex = c.skin;
        gm.defultChange = c.variant;
        gm.ChangeBg();
        EXPECT_EQ(gm.bgMesh->sharedMaterial(), gm.bgMaterials[static_cast<size_t>(c.background)])
            << "skin " << c.skin << " variant " << c.variant;
    }
}

TEST(CoreEdgeScenario, StoredProgressIsTakenWithoutClearingTheStore) {
    struct Case {
        int level, gold;
        bool goldWritten;  // a stored 0 is written back as 0
    };
    LevelFixture levels(LevelFixture::Repeat(8, 50));
    for (const Case c : {Case{7, 350, false}, Case{2, 0, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " gold " + std::to_string(c.gold));
        // These lines go ahead of the resources and `start`, because the game reads its progress
        // when it starts.
        const std::string stored = "store int Level " + std::to_string(c.level) + "\nstore int Gold " + std::to_string(c.gold) + "\n";
        const auto r = RunScript(stored + levels.Header() + "start\ndump\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.Dump()["level"], c.level);
        EXPECT_EQ(r.Dump()["gold"], c.gold);
        EXPECT_EQ(r.Host("levelStart").at(0)["arg"], std::to_string(c.level));
        // Store writes of the game itself, after its first message.
        size_t clears = 0, goldWrites = 0, levelWrites = 0;
        // The script's own `store` commands are in the same trace. Without this switch, the Level
        // written by the script would be counted as a write by the game and levelWrites would be
        // 1. Counting begins after the openGame message.
        bool started = false;
        for (const auto& e : r.trace) {
            started = started || (e["ev"] == "host" && e["msg"] == "openGame");
            if (!started || e["ev"] != "store") continue;
            if (e["op"] == "clear") ++clears;
            // Counts writes of the value 0 only: one is expected when the stored gold is 0, and
            // none when it is 350, since a zero there would wipe the player's gold.
            if (e["op"] == "set" && e["key"] == "Gold" && e["value"] == 0) ++goldWrites;
            if (e["op"] == "set" && e["key"] == "Level") ++levelWrites;
        }
        EXPECT_EQ(clears, 0u);
        EXPECT_EQ(goldWrites, c.goldWritten ? 1u : 0u);
        EXPECT_EQ(levelWrites, 0u);
        EXPECT_EQ(r.Logs("当前关卡等级：" + std::to_string(c.level) + "，目前已有金币数量为:" + std::to_string(c.gold)).size(), 1u);
    }
}

TEST(CoreEdgeScenario, RetryOnTheLastLevelRebuildsItWithoutStartingOver) {
    Fixture f({R"([{"tall":2,"target":0,"circle":2},{"tall":2,"target":2,"circle":0}])",
               R"([{"tall":3,"target":0,"circle":1},{"tall":3,"target":0,"circle":2},{"tall":3,"target":3,"circle":0}])"},
              testing_runner::FlatLayout());
    // The list has two levels, so a stored Level of 2 starts on the last one. The boards differ in
    // size, 2 pillars against 3, which lets the dump tell a rebuilt last level from a return to
    // the first.
    const auto r = RunScript("store int Level 2\n" + f.Play() + "click RetryBtn\nadvance 0.6\ndump\n");
    ASSERT_EQ(r.status, 0);
    const auto d = r.Dump();
    EXPECT_EQ(d["level"], 2);
    EXPECT_EQ(d["store"]["Level"], 2);
    EXPECT_EQ(d["board"].size(), 3u) << "the last level again, not the first";
    EXPECT_FALSE(d["store"].contains("process"));
}

// --- pillars ---

// Pillar 0: SetValue(0, 3, 5); 1: SetValue(2, 2, 4); 2: SetValue(3, 0, 4); 3: four of 4; 4: five
// rings on a pillar of 4.
const char* const kPillarRows =
    R"([{"tall":5,"target":0,"circle":3},{"tall":4,"target":2,"circle":2},{"tall":4,"target":3,"circle":0},)"
    R"({"tall":4,"target":0,"circle":4},{"tall":4,"target":0,"circle":5}])";

TEST(CoreEdgeScenario, PillarsStartWithTheirRingsMarkersAndVerdict) {
    Fixture f({kPillarRows}, testing_runner::FlatLayout());
    StepRun run;
    ASSERT_TRUE(run.Run(f.Header() + "start\n"));
    ASSERT_EQ(Manager().pillarsList.size(), 5u);
    const auto log = run.Result();
    EXPECT_EQ(log.Logs("游戏对象：Pillar_5，目标数量：0，已有数量：3，最大数量：5").size(), 1u);
    EXPECT_EQ(log.Logs("游戏对象：Pillar_4，目标数量：0，已有数量：5，最大数量：4").size(), 1u);

    // freeRoom may be negative; satisfied and check differ for a pillar without a target, which
    // counts as satisfied but shows no check icon.
    struct Expect {
        int freeRoom;
        bool satisfied;
        bool check;
        size_t renderers;
    };
    // Free room is tall minus circle: 5 - 3 = 2, 4 - 2 = 2, 4 - 0 = 4, 4 - 4 = 0 and 4 - 5 = -1.
    // Renderers are two per wanted ring, the marker and its stud, so targets 2 and 3 give 4 and 6.
    // Pillar 2 wants 3 rings and has none, so it is the one that is not satisfied.
    const Expect expected[] = {{2, true, false, 0}, {2, true, true, 4}, {4, false, false, 6}, {0, true, false, 0}, {-1, true, false, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("pillar " + std::to_string(i));
        EXPECT_EQ(Pillar(i).GetChildCounts(), expected[i].freeRoom);
        EXPECT_EQ(Pillar(i).isResult, expected[i].satisfied);
        EXPECT_EQ(Pillar(i).okIcon->activeSelf(), expected[i].check);
        EXPECT_EQ(Pillar(i).meshRenderers.size(), expected[i].renderers);
    }
    ExpectHeights(RingHeights(0), {0.7f, 0.35f, 0});
    // The list and the holder's children must name the same rings in the same order, right from
    // the start.
    EXPECT_EQ(ListOf(0), Rings(0));

    engine::GameObject& wanted = Pillar(1).gameObject();
    for (const char* marker : {"Common_1", "Common_2", "Common_1/Stud_0"})
        EXPECT_EQ(MaterialOf(*wanted.Find(marker)), "ShopItem_00") << marker;
    // The target is 2, so the third marker keeps its plain material.
    EXPECT_EQ(MaterialOf(*wanted.Find("Common_3")), "Marker");

    // The rings of the pillar with a target take the skin colour a tenth of a second later; the
    // rings of a pillar without a target never do.
    for (engine::GameObject* ring : Rings(1)) EXPECT_EQ(MaterialOf(*ring), "Tolerant (Instance)");
    // One frame more than the delay, so that the frame on which the change falls due has surely
    // been run.
    run.runner().Advance(0.1 + kFrame);
    for (engine::GameObject* ring : Rings(1)) EXPECT_EQ(MaterialOf(*ring), "ShopItem_00");
    for (engine::GameObject* ring : Rings(0)) EXPECT_EQ(MaterialOf(*ring), "Tolerant (Instance)");

    // Repainting the markers touches each painted marker and its first child mesh only. The
    // shipped markers have one stud at most; a second child mesh is added to show the rule.
    engine::GameObject& second = run.runner().session().scene().CreateObject("Stud_1", wanted.Find("Common_2"));
    // The added stud starts with the pillar's current colour, so its unchanged ShopItem_00 below
    // proves that the repaint passed it by.
    second.AddComponent<engine::MeshRenderer>(nullptr, Pillar(1).changerMat);
    auto paint = std::make_shared<engine::Material>();
    paint->name = "Paint";
    Pillar(1).ChangePillarsMat(paint);
    EXPECT_EQ(MaterialOf(*wanted.Find("Common_2")), "Paint");
    EXPECT_EQ(MaterialOf(*wanted.Find("Common_2/Stud_0")), "Paint");
    EXPECT_EQ(MaterialOf(*wanted.Find("Common_2/Stud_1")), "ShopItem_00");
    // The repaint is for markers; the rings on the same pillar keep their own colour.
    for (engine::GameObject* ring : Rings(1)) EXPECT_EQ(MaterialOf(*ring), "ShopItem_00");
}

TEST(CoreEdgeScenario, OverfullPillarRefusesAMoveLikeAFullOne) {
    Fixture f({kPillarRows}, testing_runner::FlatLayout());
    // Pillar 3 has free room 0 and pillar 4 has -1, so a check for exactly 0 would let the second
    // one through.
    for (int full : {3, 4}) {
        SCOPED_TRACE("tapped pillar " + std::to_string(full));
        const auto r = RunScript(f.Play() + "tap 0\nadvance 0.5\ntap " + std::to_string(full) + "\nadvance 0.4\ndump\n");
        ASSERT_EQ(r.status, 0);
        const auto d = r.Dump();
        // A refused move cancels nothing: pillar 0 stays selected, its rings stay lifted and all
        // three are still there, so the player can tap another pillar next.
        EXPECT_EQ(d["selected"], 0);
        EXPECT_EQ(d["board"][0]["lifted"], true);
        EXPECT_EQ(d["board"][0]["rings"], 3);
        EXPECT_EQ(d["board"][full]["accepting"], true);
        EXPECT_TRUE(r.Sounds(0).empty()) << "nothing lands";
        EXPECT_EQ(r.Sounds(game::GameManager::kRefusedSound).size(), 1u);
        EXPECT_EQ(LogsStartingWith(r, "当前目标位置可以下落"), 0u);
    }
}

TEST(CoreEdgeScenario, DefaultSkinVariantNamesTheRingsAndTheirColour) {
    Fixture f({R"([{"tall":2,"target":2,"circle":2},{"tall":2,"target":0,"circle":0}])"}, testing_runner::FlatLayout());
    StepRun run;
    // The variant is stored before `start` so that the first board is already built with it, and
    // 0.2 seconds is longer than the tenth of a second the rings take to be coloured.
    ASSERT_TRUE(run.Run("store int Level 1\nstore int defultChange 3\n" + f.Header() + "start\nadvance 0.2\n"));
    EXPECT_EQ(Manager().defultChange, 3);
    for (engine::GameObject* ring : Rings(0)) {
        EXPECT_EQ(ring->name(), "Ring_03");
        // A variant of the default skin has a two-digit name, ShopItem_03, whereas the chosen skin
        // 4 in the next test is ShopItem_4.
        EXPECT_EQ(MeshOf(*ring), "ShopItem_03");
        EXPECT_EQ(MaterialOf(*ring), "ShopItem_03");
    }
    EXPECT_EQ(MaterialOf(*Pillar(0).gameObject().Find("Common_1")), "ShopItem_03");
}

TEST(CoreEdgeScenario, SkinChangeReshapesEveryRingOnBothBoardsAndKeepsNeutralOnes) {
    // Pillar 0 holds neutral rings (no target); pillar 1's rings take the skin colour.
    Fixture f({R"([{"tall":3,"target":0,"circle":2},{"tall":2,"target":2,"circle":2}])",
               R"([{"tall":3,"target":0,"circle":2},{"tall":2,"target":2,"circle":2}])"},
              testing_runner::FlatLayout());
    StepRun run;
    ASSERT_TRUE(run.Run(f.Header() + "start\nadvance 0.2\n"));
    game::GameManager& gm = Manager();
    // Builds the next board beside the one in play, so the skin change has two boards to reach.
    // The wait that follows lets the new rings take their colour before the change.
    gm.CreateTemp(0);
    run.runner().Advance(0.2);
    ASSERT_EQ(gm.tempList.size(), 2u);
    // Taken after the second board exists; otherwise that board's own objects would hide or
    // imitate a leftover from the skin change.
    const int objectsBefore = run.runner().session().scene().ObjectCount();

    gm.selectedIndex = 4;
    gm.SaveItem();
    const auto r = run.Result();
    EXPECT_EQ(r.Logs("pillarsList.Count2").size(), 1u);
    // Two boards with two neutral rings each give 4 lines, and the two coloured rings on each
    // board give the other 4.
    EXPECT_EQ(r.Logs("Tolerant (Instance)").size(), 4u) << "each ring's material is logged";
    EXPECT_EQ(r.Logs("ShopItem_00").size(), 4u);

    // Checks one board: shape changes on every ring, while colour changes only on pillar 1, whose
    // rings and markers followed the skin before.
    auto expectBoard = [&](const std::vector<engine::Ref<game::GamePillars>>& board, const char* which) {
        SCOPED_TRACE(which);
        for (const engine::ObjectRef& ring : board[0]->childList) {
            EXPECT_EQ(MeshOf(*ring), "ShopItem_4");
            EXPECT_EQ(MaterialOf(*ring), "Tolerant (Instance)") << "a neutral ring stays neutral";
        }
        for (const engine::ObjectRef& ring : board[1]->childList) {
            EXPECT_EQ(MeshOf(*ring), "ShopItem_4");
            EXPECT_EQ(MaterialOf(*ring), "ShopItem_4") << "a coloured ring takes the new colour";
        }
        EXPECT_EQ(MaterialOf(*board[1]->gameObject().Find("Common_1")), "ShopItem_4");
    };
    expectBoard(gm.pillarsList, "board in play");
    expectBoard(gm.tempList, "next board");
    EXPECT_EQ(run.runner().session().scene().ObjectCount(), objectsBefore) << "the sample ring is gone";
}

// --- ring moves ---

TEST(CoreEdgeScenario, MovedRingsLandTopFirstAndTheRestSettle) {
    // `moved` is the smaller of the free room on pillar 1 and the number of rings on pillar 0.
    struct Case {
        const char* rows;
        int moved;
    };
    const Case cases[] = {
        {R"([{"tall":3,"target":0,"circle":3},{"tall":3,"target":0,"circle":1}])", 2},  // free room 2 of 3 rings
        {R"([{"tall":3,"target":0,"circle":2},{"tall":3,"target":0,"circle":1}])", 2},  // exact fit
        {R"([{"tall":3,"target":0,"circle":1},{"tall":4,"target":0,"circle":0}])", 1},  // more room than rings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Fixture f({c.rows, c.rows}, testing_runner::FlatLayout());
        StepRun run;
        ASSERT_TRUE(run.Run(f.Play() + "tap 0\nadvance 0.6\n"));
        // Both orders are recorded after the lift and before the second tap, because the move
        // changes the parents and the expected result is worked out from these snapshots.
        const std::vector<engine::GameObject*> source = Rings(0), before = Rings(1);
        ASSERT_TRUE(run.Run("tap 1\nadvance 1\n"));
        // The logged number is the free room and not the count moved: the third case logs 4 - 0 =
        // 4 although a single ring travels.
        EXPECT_EQ(run.Result().Logs("当前目标位置可以下落" + std::to_string(Pillar(1).maxPillars - static_cast<int>(before.size())) + "个").size(), 1u);

        // Destination, top first: the moved block reversed, then the rings it held.
        std::vector<engine::GameObject*> expected(source.rbegin() + static_cast<long>(source.size()) - c.moved, source.rend());
        expected.insert(expected.end(), before.begin(), before.end());
        EXPECT_EQ(Rings(1), expected);
        std::vector<float> slots;
        // Counts down because the list is top first: three rings stand at 2, 1 and 0 times
        // kRingStep.
        for (size_t k = expected.size(); k-- > 0;) slots.push_back(static_cast<float>(k) * game::GamePillars::kRingStep);
        ExpectHeights(RingHeights(1), slots);

        const std::vector<engine::GameObject*> left(source.begin() + c.moved, source.end());
        EXPECT_EQ(Rings(0), left);
        std::vector<float> settled;
        // The rings left behind are checked against slots counted from the bottom, so they must
        // have come down from the lift. In the first case one of three stays and rests at 0.
        for (size_t k = left.size(); k-- > 0;) settled.push_back(static_cast<float>(k) * game::GamePillars::kRingStep);
        ExpectHeights(RingHeights(0), settled);
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(ListOf(p), Rings(p));
            EXPECT_FALSE(Pillar(p).isMove);
        }
        // One landing sound per ring moved, not one per move.
        EXPECT_EQ(run.Result().Sounds(0).size(), static_cast<size_t>(c.moved));
    }
}

TEST(CoreEdgeScenario, FirstLegOfAMoveDependsOnTheDepthOfBothPillars) {
    struct Case {
        float zs, zd;
        float rise;        // how much higher than where it started the ring gets in its first leg
        bool sidewaysOnly;  // Y and Z kept, only X travels
    };
    // Equal depths give a purely sideways leg. From 1.5 to 0 the ring rises 2, and from 0 to 1.5
    // it rises 1.5. From -1.5 to 0 it gains no height, yet the leg is still not purely sideways.
    const Case cases[] = {{0, 0, 0, true}, {1.5f, 0, 2, false}, {0, 1.5f, 1.5f, false}, {-1.5f, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("zs " + std::to_string(c.zs) + " zd " + std::to_string(c.zd));
        Fixture f({R"([{"tall":3,"target":0,"circle":1},{"tall":3,"target":0,"circle":0}])"}, DepthLayout(c.zs, c.zd));
        StepRun run;
        ASSERT_TRUE(run.Run(f.Play() + "tap 0\nadvance 0.4\n"));
        engine::GameObject* ring = Rings(0).at(0);
        ASSERT_TRUE(run.Run("tap 1\n"));
        // Re-parenting happens with the tap itself. It has to be confirmed before `start` is read,
        // because local positions from the old holder and the new one cannot be compared.
        ASSERT_EQ(ring->parent(), &Holder(1));
        const glm::vec3 start = ring->localPosition;  // just after re-parenting, first frame of the leg
        float highest = start.y;
        float zLow = start.z, zHigh = start.z;
        bool sidewaysOnly = true;
        // Samples the frames at 1/60 to 11/60 of a second. The 1e-6 keeps rounding from letting in
        // the frame at 12/60 = 0.2, where the first leg ends.
        for (double t = kFrame; t < 0.2 - 1e-6; t += kFrame) {
            run.runner().Advance(kFrame);
            highest = std::max(highest, ring->localPosition.y);
            zLow = std::min(zLow, ring->localPosition.z);
            zHigh = std::max(zHigh, ring->localPosition.z);
            sidewaysOnly = sidewaysOnly && std::abs(ring->localPosition.y - start.y) < 1e-4f &&
                           std::abs(ring->localPosition.z - start.z) < 1e-4f;
        }
        EXPECT_EQ(sidewaysOnly, c.sidewaysOnly);
        // `highest` begins at the starting height, so a ring that sinks or stays level reads as a
        // rise of 0.
        EXPECT_NEAR(highest - start.y, c.rise, 0.05f);
        run.runner().Advance(1);
        // The destination was empty, so the ring ends in the bottom slot, centred on the holder.
        EXPECT_NEAR(ring->localPosition.y, 0, 1e-4);
        EXPECT_NEAR(ring->localPosition.x, 0, 1e-4);
    }
}

TEST(CoreEdgeScenario, RingKeepsTheSkinColourOnAPillarWithoutTarget) {
    Fixture f({R"([{"tall":3,"target":3,"circle":3},{"tall":3,"target":0,"circle":0},{"tall":3,"target":1,"circle":0}])"},
              testing_runner::FlatLayout());
    StepRun run;
    // The rings start on a pillar with a target of 3, so they are coloured before they move.
    // Pillar 1 has room for exactly three, so the whole stack goes over.
    ASSERT_TRUE(run.Run(f.Play() + "tap 0\nadvance 0.6\ntap 1\nadvance 1\n"));
    ASSERT_EQ(Holder(1).childCount(), 3);
    for (engine::GameObject* ring : Rings(1)) EXPECT_EQ(MaterialOf(*ring), "ShopItem_00");
}

TEST(CoreEdgeScenario, WithoutAHostLandingsDoNotVibrateAndNoInterstitialIsPrepared) {
    LevelFixture levels(LevelFixture::Repeat(3));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play()));
    // Switched off only after play has begun, so the messages of start-up are already in the trace
    // and the counts below have to allow for them.
    game::PemraUtility::isAd = false;
    ASSERT_TRUE(run.Run("tap 0\nadvance 0.5\ntap 1\nadvance 0.7\n"));
    // Called directly, so that the count of initInterstitial also covers building a next board
    // without a host.
    Manager().CreateTemp(-1);
    const auto r = run.Result();
    EXPECT_EQ(r.Sounds(0).size(), 2u) << "the rings still land with a sound";
    EXPECT_TRUE(r.Host("Vibrate").empty());
    EXPECT_EQ(r.Host("initInterstitial").size(), 1u) << "only the one of start-up, while the host was present";
    // The completion message is still sent; the switch holds back vibration and the interstitial,
    // not this one.
    EXPECT_EQ(r.Host("levelComplete").size(), 1u);
}

// --- pointer wiring ---

TEST(CoreEdgeScenario, WiringAListenerJoinsTheEntryOfItsKindOrAddsTriggerAndEntry) {
    LevelFixture levels(LevelFixture::Repeat(1));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Header() + "start\nadvance 0.1\n"));
    int calls = 0;
    auto count = [&calls](const engine::PointerEventData&) { ++calls; };

    // A pillar wired itself on its first frame; wiring it again adds a listener to that entry.
    game::GamePillars& pillar = Pillar(0);
    game::PemraUtility::AddEventTriggerEvent(pillar, engine::PointerEventKind::PointerClick, count);
    auto* trigger = pillar.gameObject().GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // Still one entry, now with two callbacks: the pillar's own and the one just added. A second
    // click entry would mean that listeners of one kind had been split up.
    ASSERT_EQ(trigger->triggers.size(), 1u);
    EXPECT_EQ(trigger->triggers[0].callback.size(), 2u);

    // An object without a trigger gets one; a second kind gets an entry of its own.
    engine::GameObject& plain = run.runner().session().scene().CreateObject("plain");
    // Any component can stand for its object here: the trigger is added to the object that owns
    // the renderer.
    auto& renderer = plain.AddComponent<engine::MeshRenderer>();
    game::PemraUtility::AddEventTriggerEvent(renderer, engine::PointerEventKind::PointerDown, count);
    game::PemraUtility::AddEventTriggerEvent(renderer, engine::PointerEventKind::PointerClick, count);
    auto* added = plain.GetComponent<engine::EventTrigger>();
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->triggers.size(), 2u);
    EXPECT_EQ(added->triggers[0].eventID, engine::PointerEventKind::PointerDown);
    EXPECT_EQ(added->triggers[1].eventID, engine::PointerEventKind::PointerClick);
    added->Invoke(engine::PointerEventKind::PointerClick, {});
    // The same listener sits in both entries, so a count of 1 shows that a click does not reach
    // the PointerDown entry.
    EXPECT_EQ(calls, 1);
}

// --- scenario runner ---

TEST(CoreEdgeScenario, CommentsEndNumberCommandsButNotFreeText) {
    // For int and float, the text from # on is dropped and 3 and 0.5 are stored. A text value runs
    // to the end of its line, so # stays part of it.
    const auto r = RunScript("store int Level 3 # the third level\nstore float process 0.5 # half\n"
                             "store text ItemRoot a # b\ndump\n");
    ASSERT_EQ(r.status, 0);
    const auto store = r.Dump()["store"];
    EXPECT_EQ(store["Level"], 3);
    EXPECT_EQ(store["process"], 0.5);
    EXPECT_EQ(store["ItemRoot"], "a # b");
}

}  // namespace
