// The skin catalogue, the shop entries and the shop screen, driven through the scenario runner.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/runner/ScenarioRunner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/shop/ItemRoot.h"
#include "tests/app/LevelFixture.h"

using nlohmann::json;
using testing_runner::LevelFixture;
using testing_runner::RunResult;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Eighteen entries fill three pages of six, which is why TheStripSlidesToTheSkinWon gets the page
// of an entry as won / 6: entry 16 is on page index 2, the third. Several tests also use literal
// indices such as 16 and 17, so a change here has to be carried through to them.
constexpr int kEntries = 18;
// Entries 4 to 8 are the five video skins, and the other thirteen, entry 0 among them, are gold
// skins. The range is repeated as literals further down, in loops from 4 to 8 and in 4 + position,
// and has to stay in step with those.
bool IsVideoSkin(int i) { return i >= 4 && i <= 8; }

// A stored catalogue: the first-run look (entry 0 selected, everything else locked at stage 0)
// with some entries changed; with a stored level, so the start is not a first run.
std::string StoredCatalogue(const std::map<int, game::Items>& changes) {
    game::ItemRoot root;
    for (int i = 0; i < kEntries; ++i) root.itemList.push_back(i == 0 ? game::Items{true, "Selected", 0} : game::Items{false, "Lock", 0});
    // The changes go over the defaults, so entry 0 stays selected unless the caller changes it
    // too. A test that wants entry 6 as the one selected passes {0, kOwned} along with it, or two
    // entries would be stored as selected. Keys must be below kEntries, because the index is not
    // checked.
    for (const auto& [i, item] : changes) root.itemList[static_cast<size_t>(i)] = item;
    // The result ends in a newline, so more script lines can be appended directly. Tests that need
    // another level append a second "store int Level" line after this one.
    return "store int Level 1\nstore text ItemRoot " + root.ToJson() + "\n";
}

// Every gold skin owned except the given ones, and entry 0 selected.
std::map<int, game::Items> GoldOwnedExcept(std::set<int> locked) {
    std::map<int, game::Items> changes;
    // Starting at 1 leaves entry 0 to the default in StoredCatalogue, and skipping the video skins
    // leaves them locked at stage 0. With {2, 10} locked, ten of the twelve gold skins after entry
    // 0 become owned and the buy has exactly two candidates.
    for (int i = 1; i < kEntries; ++i)
        if (!IsVideoSkin(i) && !locked.count(i)) changes[i] = {false, "Unlock", 0};
    return changes;
}

// A gold skin keeps stage 0 whether it is locked, owned or selected; its state text alone tells
// these apart.
const game::Items kOwned{false, "Unlock", 0};
// For a video skin the third field goes along with the state: 0 is locked and not yet offered, 1
// is locked but offered for a video, 2 is owned and 3 is selected.
const game::Items kOfferedVideo{false, "Lock", 1};
const game::Items kOwnedVideo{false, "Unlock", 2};

// The 0.3 s after the tap lets the shop finish opening before a script touches what is in it. The
// scripts that close it wait as long after tapping backBtn.
const char* kOpenShop = "click ShopBtn\nadvance 0.3\n";

// The dump lists the entries by index. Indexing a const json array past its end is not checked, so
// i must be below the length of the list.
json Entry(const json& dump, int i) { return dump["shop"][static_cast<size_t>(i)]; }

// The game's writes of a key (the script's own writes before the start left out).
std::vector<json> StoreSets(const RunResult& r, const std::string& key) {
    std::vector<json> out;
    bool started = false;
    for (const auto& e : r.trace) {
        // The flag latches at the first openGame event and is not cleared by a restart. The count
        // therefore covers the game's writes from both runs of a script that restarts, which
        // PendingPrizeSurvivesARestartWithoutANewDraw depends on.
        started = started || (e["ev"] == "host" && e["msg"] == "openGame");
        if (started && e["ev"] == "store" && e["op"] == "set" && e["key"] == key) out.push_back(e);
    }
    return out;
}

// The stored catalogue as it was last written.
game::ItemRoot StoredRoot(const json& dump) {
    auto root = game::ItemRoot::FromJson(dump["store"]["ItemRoot"].get<std::string>());
    // EXPECT rather than ASSERT, because gtest's fatal macros can only be used in functions
    // returning void. If the text does not parse, the test is marked as failed and goes on with an
    // empty catalogue.
    EXPECT_TRUE(root);
    return root.value_or(game::ItemRoot{});
}

// gtest builds a new fixture for each test, so no level data carries over between tests. Scripts
// put their "store" lines before levels.Play(), so that the values are already there when the game
// starts.
class ShopScenario : public testing::Test {
protected:
    LevelFixture levels{LevelFixture::Repeat(6)};
};

TEST_F(ShopScenario, FirstRunSetsTheDefaultsAndStoresTheWholeCatalogue) {
    // Nothing is stored beforehand, so what the dump shows comes from the scene and from the first
    // start itself.
    const auto r = RunScript(levels.Play() + "dump\n");
    ASSERT_EQ(r.status, 0);
    const json d = r.Dump();
    ASSERT_EQ(d["shop"].size(), static_cast<size_t>(kEntries));
    for (int i = 0; i < kEntries; ++i) {
        const json e = Entry(d, i);
        EXPECT_EQ(e["name"], "ShopItem_" + std::to_string(i));
        EXPECT_EQ(e["index"], i);
        EXPECT_EQ(e["type"], IsVideoSkin(i) ? 2 : 1) << i;
        EXPECT_EQ(e["state"], i == 0 ? "Selected" : "Lock") << i;
        EXPECT_EQ(e["videoState"], 0);
        EXPECT_EQ(e["selected"], i == 0);
    }
    // The stored text is compared character by character, which pins the field names, their order
    // and the absence of spaces. Renaming or reordering a field of game::Items in the JSON fails
    // here.
    std::string expected = R"({"itemList":[{"isSelected":true,"state":"Selected","videoState":0})";
    for (int i = 1; i < kEntries; ++i) expected += R"(,{"isSelected":false,"state":"Lock","videoState":0})";
    expected += "]}";
    EXPECT_EQ(d["store"]["ItemRoot"], expected);
    EXPECT_EQ(d["selectedIndex"], 0);
    for (int i = 4; i <= 8; ++i) EXPECT_EQ(r.Logs("ShopItem_" + std::to_string(i)).size(), 1u);
    // The prize is one of the five video skins, named by its position among them.
    const int position = std::stoi(d["store"]["skinRandomIndex"].get<std::string>());
    ASSERT_GE(position, 0);
    ASSERT_LT(position, 5);
    // With all five video skins locked at stage 0, the candidates are 4 to 8 in order, so position
    // 2 must go with skin 6. The check holds for whichever position was drawn and needs no fixed
    // seed.
    EXPECT_EQ(d["store"]["currentSkinIndex"], std::to_string(4 + position));
}

TEST_F(ShopScenario, RestoresStoredStates) {
    struct Expect {
        int entry;
        std::string state;
        int videoState;
        bool selected;
    };
    struct Case {
        std::string name;
        std::string stored;
        int skinIndex;
        std::vector<Expect> entries;
    };
    game::ItemRoot shortList{{{false, "Unlock", 0}, {true, "Selected", 0}, {false, "Unlock", 0}}};
    // Twenty elements, two more than the catalogue has, with elements 1 and 19 both marked
    // selected. When two entries are selected the later one wins, so a skin index of 1 shows that
    // element 19 was not read.
    game::ItemRoot longList;
    for (int i = 0; i < kEntries + 2; ++i) longList.itemList.push_back({i == 1, i == 1 ? "Selected" : "Unlock", 0});
    longList.itemList.back() = {true, "Selected", 0};  // beyond the catalogue: ignored
    // The first case holds the rule that an owned video skin needs stage 2: "Unlock" at stage 0
    // comes back as "Lock". In the second, entries 1 and 2 both claim the selection; 2 gets it,
    // and 1 falls back to "Unlock", so it stays owned.
    const Case cases[] = {
        {"a video skin stored as owned at stage 0 is locked", StoredCatalogue({{5, {false, "Unlock", 0}}}), 0,
         {{5, "Lock", 0, false}}},
        {"of two selected entries the later gives the skin index and stays the only one selected",
         StoredCatalogue({{0, kOwned}, {1, {true, "Selected", 0}}, {2, {true, "Selected", 0}}}), 2,
         {{0, "Unlock", 0, false}, {1, "Unlock", 0, false}, {2, "Selected", 0, true}}},
        {"a selected video skin", StoredCatalogue({{0, kOwned}, {6, {true, "Selected", 3}}}), 6,
         {{6, "Selected", 3, true}, {7, "Lock", 0, false}}},
        {"a shorter list leaves the later entries as the scene has them", "store int Level 1\nstore text ItemRoot " + shortList.ToJson() + "\n",
         1, {{1, "Selected", 0, true}, {2, "Unlock", 0, false}, {3, "Lock", 0, false}, {4, "Lock", 0, false}}},
        {"a longer list: the extra elements are ignored", "store int Level 1\nstore text ItemRoot " + longList.ToJson() + "\n", 1,
         {{1, "Selected", 0, true}, {17, "Unlock", 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript(c.stored + levels.Play() + "dump\n");
        ASSERT_EQ(r.status, 0);
        const json d = r.Dump();
        EXPECT_EQ(d["selectedIndex"], c.skinIndex);
        for (const Expect& e : c.entries) {
            EXPECT_EQ(Entry(d, e.entry)["state"], e.state) << e.entry;
            EXPECT_EQ(Entry(d, e.entry)["videoState"], e.videoState) << e.entry;
            EXPECT_EQ(Entry(d, e.entry)["selected"], e.selected) << e.entry;
        }
        // The list of 3 must have grown to 18 and the list of 20 must have shrunk to 18, because
        // what is written back comes from the entries in the scene and not from the text that was
        // loaded.
        EXPECT_EQ(StoredRoot(d).itemList.size(), static_cast<size_t>(kEntries)) << "every store writes the catalogue";
    }
}

TEST_F(ShopScenario, UnreadableStoredTextIsKeptAsideAndTheDefaultsApply) {
    // The JSON breaks off in the middle of a field name, so it cannot parse. A level is stored as
    // well, which keeps this apart from a first run that has no catalogue.
    const auto r = RunScript("store int Level 3\nstore text ItemRoot {\"itemList\":[{\"isSel\n" + levels.Header() +
                             "start\ndump\n");
    ASSERT_EQ(r.status, 0);
    const json d = r.Dump();
    // The old text has to be under its own key, because ItemRoot itself is overwritten with the
    // defaults, as the last check of this test shows.
    EXPECT_EQ(d["store"]["ItemRootUnreadable"], "{\"itemList\":[{\"isSel");
    const auto errors = r.Events("log");
    // The error line is found by its level and by the key name inside it, so the rest of the
    // wording may change without breaking the test.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const json& e) {
        return e["level"] == "error" && e["text"].get<std::string>().find("ItemRoot") != std::string::npos;
    }));
    EXPECT_EQ(Entry(d, 0)["state"], "Selected");
    EXPECT_EQ(Entry(d, 4)["state"], "Lock");
    EXPECT_EQ(StoredRoot(d).itemList.size(), static_cast<size_t>(kEntries));
}

TEST_F(ShopScenario, PendingPrizeSurvivesARestartWithoutANewDraw) {
    // Reseeding before the restart changes the random sequence, so a second draw would not simply
    // repeat the first.
    const auto r = RunScript(levels.Play() + "dump\nseed 4242\nrestart\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Dump(0)["store"]["currentSkinIndex"], r.Dump(1)["store"]["currentSkinIndex"]);
    EXPECT_EQ(r.Dump(0)["store"]["skinRandomIndex"], r.Dump(1)["store"]["skinRandomIndex"]);
    // Equal values alone would prove little, since a new draw could land on the same one of five
    // skins by chance. A single write over both runs shows that the second start drew nothing.
    EXPECT_EQ(StoreSets(r, "currentSkinIndex").size(), 1u);
}

// The prize pick names a position among the candidates and that candidate's skin; a stored pick
// that does not (any more) is replaced by a new draw.
TEST_F(ShopScenario, StoredPrizePickIsUsedOnlyWhileItNamesACurrentCandidate) {
    struct Case {
        std::string name;
        std::map<int, game::Items> changes;
        std::string skin, position;
        std::vector<int> candidates;
        bool kept;
    };
    // In the second case skin 4 is offered and so no longer a candidate, and position 0 now
    // belongs to 5. In the third, position 4 is past a list of three. In the fourth, skin 6 is
    // still a candidate, but with 5 owned the list is 4, 6, 7, 8 and position 2 names 7, so the
    // two stored values disagree and both are drawn again.
    const Case cases[] = {
        {"a valid pick", {}, "6", "2", {4, 5, 6, 7, 8}, true},
        {"offered, then the game stopped before continue", {{4, kOfferedVideo}}, "4", "0", {5, 6, 7, 8}, false},
        {"the position is past the candidates", {{4, kOwnedVideo}, {5, kOwnedVideo}}, "8", "4", {6, 7, 8}, false},
        {"the skin at that position is another", {{5, kOwnedVideo}}, "6", "2", {4, 6, 7, 8}, false},
        {"not a number", {}, "six", "2", {4, 5, 6, 7, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript(StoredCatalogue(c.changes) + "store text currentSkinIndex " + c.skin +
                                 "\nstore text skinRandomIndex " + c.position + "\n" + levels.Play() + "dump\n");
        ASSERT_EQ(r.status, 0);
        const json store = r.Dump()["store"];
        const int position = std::stoi(store["skinRandomIndex"].get<std::string>());
        ASSERT_GE(position, 0);
        ASSERT_LT(position, static_cast<int>(c.candidates.size()));
        // Holds for whatever was drawn: the two stored values must name the same candidate, so the
        // replaced cases need no particular seed.
        EXPECT_EQ(store["currentSkinIndex"], std::to_string(c.candidates[static_cast<size_t>(position)]));
        // Counting writes tells a kept pick from a new draw that happens to land on the same skin.
        // The script's own "store" lines come before the start and are not counted.
        EXPECT_EQ(StoreSets(r, "currentSkinIndex").size(), c.kept ? 0u : 1u);
        if (c.kept) {
            EXPECT_EQ(store["currentSkinIndex"], c.skin);
        }
    }
}

TEST_F(ShopScenario, PrizeDrawCoversEveryCandidate) {
    // Skins 4 and 5 are owned: 6, 7 and 8 are left.
    const std::string script = StoredCatalogue({{4, kOwnedVideo}, {5, kOwnedVideo}}) + levels.Play() + "dump\n";
    std::map<int, int> seen;
    for (int seed = 1; seed <= 24; ++seed) {
        // The seed comes ahead of the rest of the script because the prize is drawn during the
        // start.
        const auto r = RunScript("seed " + std::to_string(seed) + "\n" + script);
        ASSERT_EQ(r.status, 0);
        const json store = r.Dump()["store"];
        const int position = std::stoi(store["skinRandomIndex"].get<std::string>());
        // The remaining candidates 6, 7 and 8 are consecutive, so the skin is 6 plus the position;
        // position 2 gives 8.
        EXPECT_EQ(store["currentSkinIndex"], std::to_string(6 + position));
        seen[position] += 1;
    }
    EXPECT_EQ(seen.size(), 3u);
    // Twenty-four draws over three positions average eight each. The bound of 3 leaves room for
    // uneven luck and still catches a draw that hardly ever reaches the first or last candidate.
    // The seeds are fixed, so the counts do not vary from run to run.
    for (const auto& [position, count] : seen) EXPECT_GE(count, 3) << "position " << position;
}

TEST_F(ShopScenario, NoVideoSkinLeftLogsAndKeepsThePick) {
    std::map<int, game::Items> changes;
    // Skin 6 is offered rather than owned, which shows that an offered skin is no candidate
    // either. The stored pick, skin 5 at position 1, names an owned skin and would be redrawn if
    // there were anything to draw from.
    for (int i = 4; i <= 8; ++i) changes[i] = i == 6 ? kOfferedVideo : kOwnedVideo;
    const auto r = RunScript(StoredCatalogue(changes) + "store text currentSkinIndex 5\nstore text skinRandomIndex 1\n" +
                             levels.Play() + "dump\n");
    ASSERT_EQ(r.status, 0);
    // The text says that there is nothing left to unlock. The assertion is fatal because the next
    // line reads the first element.
    ASSERT_EQ(r.Logs("没有可解锁项").size(), 1u);
    EXPECT_EQ(r.Logs("没有可解锁项")[0]["level"], "error");
    EXPECT_EQ(r.Dump()["store"]["currentSkinIndex"], "5");
    EXPECT_EQ(r.Dump()["store"]["skinRandomIndex"], "1");
}

TEST_F(ShopScenario, DefaultSkinIconFollowsItsVariant) {
    const auto r = RunScript("store int Level 5\nstore int defultChange 3\n" + levels.Play() + "inspect ShopItem_0/Icon\n" +
                             LevelFixture::kWin + "advance 3.5\ninspect ShopItem_0/Icon\n");
    ASSERT_EQ(r.status, 0);
    // Results are looked up by the last part of the inspected path, so "ShopItem_0/Icon" is found
    // as "Icon", in the order in which the script inspected it: before the win, then after it.
    const auto icons = r.Inspects("Icon");
    ASSERT_EQ(icons.size(), 2u);
    // The stored defultChange is the number in the sprite path, so 3 shows Model/UI/3 and the win
    // moves it to 4.
    EXPECT_EQ(icons[0]["sprite"], "Model/UI/3");
    EXPECT_EQ(icons[1]["sprite"], "Model/UI/4") << "winning level 5 moves the default skin on";
}

TEST_F(ShopScenario, TappingAnOwnedEntrySelectsItAndClosingReskinsTheBoard) {
    // StepRun keeps the game alive between calls to Run, so the test can read the meshes on the
    // board directly and then go on with the same session.
    StepRun run;
    ASSERT_TRUE(run.Run(StoredCatalogue({{0, kOwned}, {1, kOwned}, {2, kOwned}, {4, {true, "Selected", 3}}}) +
                        levels.Play() + kOpenShop + "dump\nclick content/ShopItem_1\ndump\n"));
    auto r = run.Result();
    EXPECT_EQ(r.Dump(0)["selectedIndex"], 4);
    const json d = r.Dump(1);
    EXPECT_EQ(d["selectedIndex"], 1);
    ASSERT_EQ(r.Logs("当前切换为：1").size(), 1u);
    // Entry 4 loses the selection and drops from stage 3 to stage 2, so it stays owned. Gold
    // entries change only their state text, and locked entry 3 is untouched.
    const std::map<int, std::pair<std::string, int>> after = {
        {0, {"Unlock", 0}}, {1, {"Selected", 0}}, {2, {"Unlock", 0}}, {4, {"Unlock", 2}}, {3, {"Lock", 0}}};
    const game::ItemRoot stored = StoredRoot(d);
    for (const auto& [i, view] : after) {
        EXPECT_EQ(Entry(d, i)["state"], view.first) << i;
        EXPECT_EQ(Entry(d, i)["videoState"], view.second) << i;
        EXPECT_EQ(Entry(d, i)["selected"], i == 1) << i;
        EXPECT_EQ(stored.itemList[static_cast<size_t>(i)], (game::Items{i == 1, view.first, view.second})) << i;
    }
    // The board keeps its skin until the shop closes.
    auto ringMesh = [&] {
        const auto* gm = game::GameManager::instance.Get();
        const auto* ring = gm->pillarsList[0]->childList.front().Get();
        return ring->GetComponent<engine::MeshRenderer>()->mesh->name;
    };
    EXPECT_EQ(ringMesh(), "ShopItem_4");

    // A locked entry and the selected one ignore taps and store nothing.
    const size_t writes = StoreSets(r, "ItemRoot").size();
    ASSERT_TRUE(run.Run("click content/ShopItem_3\nclick content/ShopItem_1\n"));
    r = run.Result();
    EXPECT_EQ(StoreSets(r, "ItemRoot").size(), writes);

    ASSERT_TRUE(run.Run("click backBtn\nadvance 0.3\ninspect shopPanel\n"));
    EXPECT_EQ(ringMesh(), "ShopItem_1");
    // Closed, the panel stands at local x 1080, one page width to the right.
    EXPECT_EQ(run.Result().Inspects("shopPanel").back()["local"][0], 1080.0);
}

// Quitting destroys the entries before the catalogue stores itself one last time; the stored
// states must come through whole.
TEST_F(ShopScenario, SelectionSurvivesARestart) {
    // The shop is still open at the restart, so the choice has to survive without backBtn ever
    // being tapped.
    const auto r = RunScript(StoredCatalogue({{1, kOwned}}) + levels.Play() + kOpenShop +
                             "click content/ShopItem_1\nrestart\ndump\n");
    ASSERT_EQ(r.status, 0);
    const json d = r.Dump();
    EXPECT_EQ(d["selectedIndex"], 1);
    EXPECT_EQ(Entry(d, 1)["state"], "Selected");
    EXPECT_EQ(Entry(d, 0)["state"], "Unlock");
    EXPECT_EQ(StoredRoot(d).itemList.size(), static_cast<size_t>(kEntries));
}

TEST_F(ShopScenario, OfferedVideoSkinPreparesAVideoEachTimeItIsShown) {
    StepRun run;
    ASSERT_TRUE(run.Run(StoredCatalogue({{4, kOfferedVideo}, {5, kOfferedVideo}}) + levels.Play() + kOpenShop));
    engine::GameObject* shop = run.runner().session().scene().FindActive("shopPanel");
    ASSERT_NE(shop, nullptr);
    // Switching the panel off and on shows the entries again without going through the shop's
    // buttons. Hiding must prepare nothing: the expected list holds one pair for the opening and
    // one for this second showing, each in entry order.
    shop->SetActive(false);
    shop->SetActive(true);
    // The add-gold button prepares a video of its own under the name addCoinBtn, so its requests
    // are filtered out.
    std::vector<std::string> prepared;
    for (const auto& e : run.Result().Host("initVideo"))
        if (e["arg"] != "addCoinBtn") prepared.push_back(e["arg"]);
    EXPECT_EQ(prepared, (std::vector<std::string>{"ShopItem_4", "ShopItem_5", "ShopItem_4", "ShopItem_5"}));
}

TEST_F(ShopScenario, OfferedVideoSkinUnlocksWithItsVideo) {
    const std::string offered = StoredCatalogue({{4, kOfferedVideo}}) + levels.Play() + kOpenShop;
    // The tap asks the host to show the video under the entry's name, and the "callback" line then
    // plays the part of the host's answer. The skin is granted by the answer "suss", not by the
    // tap.
    const auto r = RunScript(offered + "inspect ShopItem_4/unLockBtn\ninspect ShopItem_4/mask\nclick ShopItem_4/unLockBtn\n" +
                             "callback ShopItem_4 VideoCallback suss\nadvance 0.1\ndump\n");
    ASSERT_EQ(r.status, 0);
    const auto init = r.Host("initVideo");
    // One request, made on opening: once the skin is unlocked, no further video is prepared for
    // it.
    EXPECT_EQ(std::count_if(init.begin(), init.end(), [](const json& e) { return e["arg"] == "ShopItem_4"; }), 1);
    EXPECT_EQ(r.Inspects("unLockBtn")[0]["visible"], true);
    EXPECT_EQ(r.Inspects("mask")[0]["active"], false);
    ASSERT_EQ(r.Host("showVideo").size(), 1u);
    EXPECT_EQ(r.Host("showVideo")[0]["arg"], "ShopItem_4");
    EXPECT_EQ(r.Logs("解锁皮肤按钮：suss").size(), 1u);
    EXPECT_EQ(r.Logs("skinv").size(), 1u);
    const auto reports = r.Host("GAReport");
    EXPECT_EQ(reports.back()["arg"], "skinv");
    const json d = r.Dump();
    EXPECT_EQ(d["selectedIndex"], 4);
    EXPECT_EQ(Entry(d, 4)["state"], "Selected");
    // The entry goes from stage 1 straight to 3, because the unlock also selects it; entry 0,
    // selected until now, becomes "Unlock".
    EXPECT_EQ(Entry(d, 4)["videoState"], 3);
    EXPECT_EQ(Entry(d, 4)["selected"], true);
    EXPECT_EQ(Entry(d, 0)["state"], "Unlock");
    EXPECT_EQ(StoredRoot(d).itemList[4], (game::Items{true, "Selected", 3}));
    // The board is redone while the shop is still open, unlike after a tap on an owned skin, where
    // it waits for the shop to close.
    EXPECT_FALSE(r.Logs("pillarsList.Count2").empty()) << "the board takes the skin at once";
}

TEST_F(ShopScenario, FailedUnlockVideoShowsAPopupAndChangesNothing) {
    struct Case {
        std::string status, popup;
        bool errorLine;
    };
    // "loading" and "false" are expected failures with their own popup and no error line. Other
    // answers count as errors, and the match is case-sensitive: "SUSS" is not "suss" and unlocks
    // nothing.
    const Case cases[] = {
        {"loading", "AD is not ready", false}, {"false", "Failed to get reward", false},
        {"", "AD error", true},                {"SUSS", "AD error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status \"" + c.status + "\"");
        const auto r = RunScript(StoredCatalogue({{4, kOfferedVideo}}) + levels.Play() + kOpenShop +
                                 "callback ShopItem_4 VideoCallback " + c.status + "\nadvance 0.1\ninspect PopupText\ndump\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.Inspects("PopupText")[0]["text"], c.popup);
        EXPECT_EQ(r.Logs("视频播放失败").size(), c.errorLine ? 1u : 0u);
        EXPECT_EQ(r.Logs("解锁皮肤按钮：" + c.status).size(), 1u);
        const json d = r.Dump();
        EXPECT_EQ(Entry(d, 4)["state"], "Lock");
        EXPECT_EQ(Entry(d, 4)["videoState"], 1);
        EXPECT_EQ(d["selectedIndex"], 0);
        EXPECT_TRUE(r.Logs("skinv").empty());
        // A failed answer does not make the entry prepare another video, unlike the add-gold
        // button, which retries after unexpected answers.
        EXPECT_EQ(r.Host("initVideo").size(), 2u) << "the entry and the add-gold button, once each on opening";
    }
}

// Short of 300 gold the buy button is greyed out, and a tap on it says why instead of nothing.
TEST_F(ShopScenario, BuyButtonNeedsThreeHundredGold) {
    // The two sides of the price: 300 is just enough and 299 is one short.
    for (int gold : {299, 300}) {
        SCOPED_TRACE(gold);
        const auto r = RunScript("store int Level 2\nstore int Gold " + std::to_string(gold) + "\n" + levels.Play() + kOpenShop +
                                 "inspect buyBtn\nclick buyBtn\ninspect Popupwindow\ninspect PopupText\ndump\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.Inspects("buyBtn")[0]["interactable"], gold >= 300);
        EXPECT_EQ(r.Inspects("Popupwindow")[0]["visible"], gold < 300);
        if (gold < 300) {
            EXPECT_EQ(r.Inspects("PopupText")[0]["text"], "Not enough gold: a skin costs 300");
            EXPECT_EQ(r.Dump()["store"]["Gold"], 299);
        } else {
            // Twelve gold skins are locked here and no time is advanced after the tap, so the gold
            // has gone before the roulette is over.
            EXPECT_EQ(r.Dump()["store"]["Gold"], 0) << "the tap bought a skin";
        }
    }
}

TEST_F(ShopScenario, BuyWithOneLockedGoldSkinGrantsItAtOnce) {
    // Entry 9 is the one gold skin left, so there is nothing to choose between and no roulette
    // runs. The dump follows the tap without an advance and must already show the skin selected
    // and the overlay gone.
    const auto r = RunScript(StoredCatalogue(GoldOwnedExcept({9})) + "store int Gold 300\n" + levels.Play() +
                             kOpenShop + "click buyBtn\ndump\ninspect coinText\ninspect buyBtn\ninspect maskImg\n");
    ASSERT_EQ(r.status, 0);
    const json d = r.Dump();
    EXPECT_EQ(Entry(d, 9)["state"], "Selected");
    EXPECT_EQ(Entry(d, 9)["selected"], true);
    EXPECT_EQ(d["selectedIndex"], 9);
    EXPECT_EQ(d["gold"], 0);
    EXPECT_EQ(d["store"]["Gold"], 0);
    EXPECT_EQ(r.Inspects("coinText")[0]["text"], "0");
    EXPECT_EQ(r.Inspects("buyBtn")[0]["interactable"], false);
    EXPECT_EQ(r.Inspects("maskImg")[0]["active"], false);
    EXPECT_EQ(r.Logs("添加了：ShopItem_9").size(), 1u);
    EXPECT_EQ(r.Host("GAReport").back()["arg"], "skinc");
}

TEST_F(ShopScenario, BuyWithNoLockedGoldSkinTakesNoGold) {
    const auto r = RunScript(StoredCatalogue(GoldOwnedExcept({})) + "store int Level 2\nstore int Gold 500\n" + levels.Play() +
                             kOpenShop + "click buyBtn\ndump\ninspect maskImg\ninspect PopupText\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Inspects("PopupText")[0]["text"], "Every gold skin is already yours");
    EXPECT_EQ(r.Dump()["store"]["Gold"], 500);
    EXPECT_EQ(r.Dump()["gold"], 500);
    EXPECT_EQ(r.Inspects("maskImg")[0]["active"], false);
    // The report is sent even though nothing was bought, so "skinc" stands for a buy attempt with
    // enough gold and not for a skin granted. With too little gold it is not sent, as the next
    // test checks.
    EXPECT_EQ(r.Host("GAReport").back()["arg"], "skinc");
}

TEST_F(ShopScenario, AClickWithTooLittleGoldDoesNothing) {
    StepRun run;
    ASSERT_TRUE(run.Run("store int Level 2\nstore int Gold 200\n" + levels.Play() + kOpenShop));
    // The button is not interactable and lies under the refusal; the buy itself checks the gold again.
    engine::Scene& scene = run.runner().session().scene();
    // Both barriers in front of the buy are lifted by hand, the greyed-out button and the refusal
    // lying over it, so that the tap reaches the buy code and its own check of the gold decides.
    scene.FindActive("buyBtn")->GetComponent<engine::Button>()->interactable = true;
    scene.FindActive("notEnoughGoldBtn")->SetActive(false);
    ASSERT_TRUE(run.Run("click buyBtn\ndump\ninspect PopupText\n"));
    const auto r = run.Result();
    EXPECT_EQ(r.Inspects("PopupText")[0]["text"], "Not enough gold: a skin costs 300");
    EXPECT_EQ(r.Dump()["store"]["Gold"], 200);
    EXPECT_TRUE(r.Logs("随机到了：0").empty());
    for (const auto& e : r.Host("GAReport")) EXPECT_NE(e["arg"], "skinc");
}

// A locked skin says what unlocks it when tapped; an owned one is selected without a word.
TEST_F(ShopScenario, TappingALockedSkinSaysWhatUnlocksIt) {
    struct Case {
        const char* name;
        int entry;
        game::Items stored;
        const char* popup;  // nullptr: the popup stays hidden
    };
    // Entry 4 appears at stages 0, 1 and 2 because the message for a locked video skin depends on
    // its stage: first winning levels, then watching the video. A gold skin has one message, as it
    // comes from the buy alone.
    const Case cases[] = {
        {"not yet offered", 4, {false, "Lock", 0}, "Win levels to fill the skin bar and unlock it"},
        {"offered", 4, kOfferedVideo, "Tap Unlock and watch a video to get it"},
        {"owned", 4, kOwnedVideo, nullptr},
        {"locked gold skin", 1, {false, "Lock", 0}, "Gold skins come at random: tap 300 below"},
        {"owned gold skin", 1, kOwned, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entry = "ShopItem_" + std::to_string(c.entry);
        const auto r = RunScript(StoredCatalogue({{c.entry, c.stored}}) + levels.Play() + kOpenShop + "click " + entry +
                                 "\ninspect Popupwindow\ninspect PopupText\ndump\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.Inspects("Popupwindow")[0]["visible"], c.popup != nullptr);
        if (c.popup) {
            EXPECT_EQ(r.Inspects("PopupText")[0]["text"], c.popup);
            EXPECT_EQ(Entry(r.Dump(), c.entry)["state"], "Lock") << "the tap changes nothing";
        } else {
            EXPECT_EQ(Entry(r.Dump(), c.entry)["state"], "Selected");
        }
    }
}

// Two candidates and the draw 1: 13 highlight steps over entries 0, 1, 0, ... ending on entry 0, slow
// for the first three and the last two, then the marker rests on entry 1, which wins.
TEST_F(ShopScenario, RouletteCirclesTheCandidatesAndEndsOnTheDraw) {
    StepRun run;
    // The seed is set right before the tap, so random numbers used during the start and the
    // opening do not shift this draw.
    ASSERT_TRUE(run.Run(StoredCatalogue(GoldOwnedExcept({2, 10})) + "store int Level 2\nstore int Gold 300\n" +
                        levels.Play() + kOpenShop + "seed 3\nclick buyBtn\n"));
    engine::Scene& scene = run.runner().session().scene();
    // Everything after this relies on draw 1 meaning entry 10. If the generator or the use of
    // random numbers changes, the test stops here, and another seed that draws 1 is needed.
    ASSERT_EQ(run.Result().Logs("随机到了：1").size(), 1u) << "seed 3 should draw the second candidate";
    const double t0 = scene.time();
    engine::GameObject* frame = scene.FindActive("bg");
    ASSERT_NE(frame, nullptr);
    engine::GameObject* marker = scene.FindActive("randomImg");
    ASSERT_NE(marker, nullptr);

    // The first placement is entered by hand, because the frame already sits on its entry when the
    // tap returns. The loop below records changes only.
    std::vector<std::pair<double, std::string>> steps{{0.0, frame->parent()->name()}};
    double grantedAt = -1, freedAt = -1;
    engine::GameObject* mask = scene.FindActive("maskImg");
    ASSERT_NE(mask, nullptr);
    auto* winner = scene.FindActive("content/ShopItem_10");
    // The limit of 7 s ends the loop if the shop is never freed; the expected end is at 5.7 s.
    for (int frameNo = 0; frameNo < 60 * 7 && freedAt < 0; ++frameNo) {
        run.runner().Advance(1.0 / 60);
        const double t = scene.time() - t0;
        // The frame moves by being hung under another entry, so a new parent name marks a new
        // step.
        if (frame->activeSelf() && frame->parent()->name() != steps.back().second) steps.push_back({t, frame->parent()->name()});
        if (grantedAt < 0 && run.Result().Logs("当前切换为：10").size() == 1) grantedAt = t;
        if (!mask->activeSelf()) freedAt = t;
    }
    // Each step moves the frame to the other entry, so every placement shows as a change.
    ASSERT_EQ(steps.size(), 13u);
    // Three steps of 0.3 s, eight of 0.15 s and two of 0.3 s: 0.9 + 1.2 + 0.6 = 2.7 s, which is
    // when the skin is granted. The tolerance of 0.05 s is three frames at 60 per second.
    const double starts[] = {0, 0.3, 0.6, 0.9, 1.05, 1.2, 1.35, 1.5, 1.65, 1.8, 1.95, 2.1, 2.4};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].second, i % 2 == 0 ? "ShopItem_2" : "ShopItem_10") << i;
        EXPECT_NEAR(steps[i].first, starts[i], 0.05) << i;
    }
    EXPECT_NEAR(grantedAt, 2.7, 0.05);
    // The overlay stays for 3 s after the grant, 2.7 + 3 = 5.7, while the marker rests on the skin
    // won.
    EXPECT_NEAR(freedAt, 5.7, 0.05);
    EXPECT_EQ(marker->activeSelf(), false);
    EXPECT_EQ(frame->activeSelf(), false);
    // Compared after the marker has been hidden; it keeps the position it had on the winner.
    EXPECT_NEAR(marker->position().x, winner->position().x, 1e-3);
    EXPECT_NEAR(marker->position().y, winner->position().y, 1e-3);

    ASSERT_TRUE(run.Run("dump\n"));
    const json d = run.Result().Dump();
    EXPECT_EQ(Entry(d, 10)["state"], "Selected");
    EXPECT_EQ(Entry(d, 2)["state"], "Lock");
    EXPECT_EQ(d["store"]["Gold"], 0);
    EXPECT_EQ(StoredRoot(d).itemList[10], (game::Items{true, "Selected", 0}));
}

// Declared ahead of its definition further down, because the next test already uses it.
std::string Drag(int fromX, int toX);

TEST_F(ShopScenario, GoldIsTakenWhenTheRouletteStartsAndTheShopHoldsStill) {
    // Both candidates on the first page, so the roulette itself never turns the page.
    const auto r = RunScript(StoredCatalogue(GoldOwnedExcept({2, 3})) + "store int Level 2\nstore int Gold 450\n" +
                             levels.Play() + kOpenShop + "click buyBtn\ndump\ninspect coinText\ninspect maskImg\n" +
                             Drag(700, 450) + "inspect ThreePages\n");
    ASSERT_EQ(r.status, 0);
    // 450 - 300 = 150, read right after the tap while the roulette is still running.
    EXPECT_EQ(r.Dump()["store"]["Gold"], 150);
    EXPECT_EQ(r.Inspects("coinText")[0]["text"], "150");
    EXPECT_EQ(r.Inspects("maskImg")[0]["active"], true);
    // The same drag of 250 pixels turns a page in SwipesTurnThePagesOneAtATime, so a strip still
    // at 0 shows that the roulette blocks swipes.
    EXPECT_NEAR(r.Inspects("ThreePages")[0]["local"][0].get<double>(), 0, 1e-3) << "no page turns during the roulette";
}

// A video answer during the roulette pays its gold but leaves the buy's overlay in place: no
// second buy can start, and the player pays 300 for one skin.
TEST_F(ShopScenario, VideoAnswerDuringTheRouletteKeepsTheShopBlocked) {
    // With 650 gold, 350 is left after the buy and 450 after the video, enough for a second skin.
    // Two more skins are still locked as well, so the overlay is what has to stop the second tap.
    const auto r = RunScript(StoredCatalogue(GoldOwnedExcept({2, 10, 11})) + "store int Level 2\nstore int Gold 650\n" +
                             levels.Play() + kOpenShop + "click addCoinBtn\nclick buyBtn\nadvance 1\n"
                             "callback addCoinBtn VideoCallback suss\nadvance 0.1\ninspect shopPanel/maskImg\n"
                             "click buyBtn\nadvance 0.1\ndump\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.Inspects("maskImg").size(), 1u);
    // Another object named maskImg belongs to the add-gold button. The path check makes sure that
    // the overlay of the panel is the one inspected.
    EXPECT_EQ(r.Inspects("maskImg")[0]["path"].get<std::string>().find("addCoinBtn"), std::string::npos);
    EXPECT_EQ(r.Inspects("maskImg")[0]["active"], true);
    size_t buys = 0;
    for (const auto& e : r.Host("GAReport")) buys += e["arg"] == "skinc";
    EXPECT_EQ(buys, 1u);
    EXPECT_EQ(r.Dump()["store"]["Gold"], 650 - 300 + 100);
}

// Quitting while the roulette runs: the gold is gone, so the skin drawn is owned and selected at
// the next start.
TEST_F(ShopScenario, QuittingDuringTheRouletteKeepsTheSkinPaidFor) {
    const auto r = RunScript(StoredCatalogue(GoldOwnedExcept({2, 10})) + "store int Level 2\nstore int Gold 300\n" +
                             levels.Play() + kOpenShop + "click buyBtn\nadvance 1\nrestart\ndump\n");
    ASSERT_EQ(r.status, 0);
    const json d = r.Dump();
    EXPECT_EQ(d["store"]["Gold"], 0);
    // The script sets no seed, so either candidate may be drawn. One second is well short of the
    // 2.7 s at which a roulette over these two candidates was seen to grant its skin.
    const int drawn = d["selectedIndex"];
    EXPECT_TRUE(drawn == 2 || drawn == 10) << drawn;
    EXPECT_EQ(Entry(d, drawn)["state"], "Selected");
    EXPECT_EQ(StoredRoot(d).itemList[static_cast<size_t>(drawn)], (game::Items{true, "Selected", 0}));
    EXPECT_EQ(Entry(d, 0)["state"], "Unlock");
}

TEST_F(ShopScenario, AddGoldVideoPaysAHundred) {
    // Starting from 250, the 100 from the video crosses the price of 300, so the buy button goes
    // from disabled in the first inspection to enabled in the second.
    const auto r = RunScript("store int Level 2\nstore int Gold 250\n" + levels.Play() + kOpenShop +
                             "inspect buyBtn\nclick addCoinBtn\ncallback addCoinBtn VideoCallback suss\nadvance 0.1\n"
                             "dump\ninspect coinText\ninspect buyBtn\ninspect gold\nclick backBtn\nadvance 0.3\ninspect gold\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.Host("showVideo").size(), 1u);
    EXPECT_EQ(r.Host("showVideo")[0]["arg"], "addCoinBtn");
    EXPECT_EQ(r.Dump()["store"]["Gold"], 350);
    EXPECT_EQ(r.Dump()["gold"], 350);
    EXPECT_EQ(r.Inspects("coinText")[0]["text"], "350");
    EXPECT_EQ(r.Inspects("buyBtn")[0]["interactable"], false);
    EXPECT_EQ(r.Inspects("buyBtn")[1]["interactable"], true);
    EXPECT_EQ(r.Host("GAReport").back()["arg"], "coins");
    EXPECT_EQ(r.Logs("coins").size(), 1u);
    EXPECT_EQ(r.Inspects("gold")[0]["text"], "250") << "the HUD catches up when the shop closes";
    EXPECT_EQ(r.Inspects("gold")[1]["text"], "350");
}

TEST_F(ShopScenario, AddGoldRetriesTwiceAfterUnexpectedAnswers) {
    const std::string bad = "callback addCoinBtn VideoCallback nope\nadvance 0.05\n";
    // The opening prepares one video, the first two bad answers one more each, and the third none.
    // The paid video resets the count, so the next bad answer prepares the fourth. The "loading"
    // at the end prepares nothing and only shows its popup; otherwise there would be five.
    const auto r = RunScript("store int Level 2\n" + levels.Play() + kOpenShop + bad + bad + bad +
                             "click addCoinBtn\ncallback addCoinBtn VideoCallback suss\nadvance 0.05\n" + bad +
                             "callback addCoinBtn VideoCallback loading\nadvance 0.05\ninspect PopupText\n");
    ASSERT_EQ(r.status, 0);
    std::vector<double> times;
    for (const auto& e : r.Host("initVideo"))
        if (e["arg"] == "addCoinBtn") times.push_back(e["t"]);
    // On opening, after the first two failures, and after the first failure once a video paid.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(r.Inspects("PopupText")[0]["text"], "AD is not ready");
}

std::string Drag(int fromX, int toX) {
    const int y = 900;  // over the shop's background, clear of the cards' buttons
    // The finger passes through the midpoint, 575 for a drag from 700 to 450, so the game sees
    // movement before the end point. The last 0.3 s lets the strip settle, so that positions can
    // be compared exactly.
    return "press " + std::to_string(fromX) + " " + std::to_string(y) + "\nadvance 0.02\nmove " + std::to_string((fromX + toX) / 2) +
           " " + std::to_string(y) + "\nmove " + std::to_string(toX) + " " + std::to_string(y) + "\nadvance 0.02\nrelease " +
           std::to_string(toX) + " " + std::to_string(y) + "\nadvance 0.3\n";
}

TEST_F(ShopScenario, SwipesTurnThePagesOneAtATime) {
    struct Case {
        std::string name;
        std::string drags;
        double stripX;
        int page;  // 1-based page in view
    };
    // A page turns when the drag is longer than 200 pixels: 250 turns it and exactly 200 does not.
    // The distance beyond that does not count, so 900 pixels still turn one page. Each page moves
    // the strip by 1080, from 0 to -2160.
    const Case cases[] = {
        {"a leftward drag of 250 pixels", Drag(700, 450), -1080, 2},
        {"a drag of exactly 200 pixels", Drag(700, 500), 0, 1},
        {"one long drag turns one page", Drag(1000, 100), -1080, 2},
        {"two drags to the last page", Drag(700, 450) + Drag(700, 450), -2160, 3},
        {"no page after the last", Drag(700, 450) + Drag(700, 450) + Drag(700, 450), -2160, 3},
        {"back again", Drag(700, 450) + Drag(700, 450) + Drag(400, 650), -1080, 2},
        {"no page before the first", Drag(400, 650), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RunScript("store int Level 2\n" + levels.Play() + kOpenShop + c.drags +
                                 "inspect ThreePages\ninspect pageNum1\ninspect pageNum2\ninspect pageNum3\ndump\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.Inspects("ThreePages")[0]["local"][0].get<double>(), c.stripX, 1e-3);
        // The marker object of the page in view is the inactive one, and the other two are active.
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(r.Inspects("pageNum" + std::to_string(p))[0]["active"], p != c.page) << "marker " << p;
        // A swipe only turns pages: it selects no entry.
        EXPECT_EQ(r.Dump()["selectedIndex"], 0);
    }
}

TEST_F(ShopScenario, ClosingReturnsToTheFirstPage) {
    // Reopening and dragging once checks the remembered page as well as the strip's position. If
    // the shop still counted from page 3, the drag would not end at -1080.
    const auto r = RunScript("store int Level 2\n" + levels.Play() + kOpenShop + Drag(700, 450) + Drag(700, 450) +
                             "click backBtn\nadvance 0.3\ninspect ThreePages\ninspect pageNum1\ninspect pageNum3\n" + kOpenShop +
                             Drag(700, 450) + "inspect ThreePages\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.Inspects("ThreePages")[0]["local"][0].get<double>(), 0, 1e-3);
    EXPECT_EQ(r.Inspects("pageNum1")[0]["active"], false);
    EXPECT_EQ(r.Inspects("pageNum3")[0]["active"], true);
    EXPECT_NEAR(r.Inspects("ThreePages")[1]["local"][0].get<double>(), -1080, 1e-3) << "the next visit starts on page 1";
}

// Wherever the roulette lands, the skin won is shown: the strip slides to its page and the marker
// rests on it there.
TEST_F(ShopScenario, TheStripSlidesToTheSkinWon) {
    for (const int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Candidates on the first, second and third pages; the longest roulette takes 3.6 + 0.6 s.
        const auto r = RunScript(StoredCatalogue(GoldOwnedExcept({2, 10, 16})) + "store int Level 2\nstore int Gold 450\n" +
                                 levels.Play() + kOpenShop + "seed " + std::to_string(seed) + "\nclick buyBtn\n" +
                                 "advance 4.5\ninspect ThreePages\ninspect randomImg\ndump\n");
        ASSERT_EQ(r.status, 0);
        const nlohmann::json state = r.Dump();
        int won = -1;
        // One entry is selected at a time, so the loop finds the skin won. If none were selected,
        // won would stay -1 and the check below would stop the test.
        for (const auto& entry : state["shop"])
            if (entry["state"] == "Selected") won = entry["index"];
        ASSERT_TRUE(won == 2 || won == 10 || won == 16) << won;
        // The integer division gives the page: entry 2 leaves the strip at 0, entry 10 moves it to
        // -1080 and entry 16 to -2160.
        EXPECT_NEAR(r.Inspects("ThreePages")[0]["local"][0].get<double>(), -1080.0 * (won / 6), 1e-3);
        const auto marker = r.Inspects("randomImg")[0];
        EXPECT_EQ(marker["visible"], true) << "still held on the skin won";
        // The view is 1080 wide and centred on 0, so an x between -540 and 540 is on screen.
        EXPECT_GT(marker["world"][0].get<double>(), -540);
        EXPECT_LT(marker["world"][0].get<double>(), 540) << "on screen";
    }
}

// Short of a page turn the strip follows the finger, and slides back once let go.
TEST_F(ShopScenario, AShortDragFollowsTheFingerAndSlidesBackWhenReleased) {
    struct Case {
        const char* name;
        int fromX, toX;
        double whileHeld;  // strip x while pressed
    };
    // Both drags cover 150 pixels, short of the 200 a page turn needs. Leftwards the strip follows
    // one to one, to -150. Past the first page there is nothing to show, and it gives way by three
    // tenths, 150 * 0.3 = 45.
    const Case cases[] = {{"leftwards on the first page", 700, 550, -150}, {"rightwards past the first page", 500, 650, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string y = " 900\n";
        const auto r = RunScript("store int Level 2\n" + levels.Play() + kOpenShop + "press " + std::to_string(c.fromX) + y +
                                 "advance 0.02\nmove " + std::to_string(c.toX) + y + "advance 0.02\ninspect ThreePages\n" +
                                 "release " + std::to_string(c.toX) + y + "advance 0.05\ninspect ThreePages\nadvance 0.3\n"
                                 "inspect ThreePages\n");
        ASSERT_EQ(r.status, 0);
        const auto strips = r.Inspects("ThreePages");
        ASSERT_EQ(strips.size(), 3u);
        EXPECT_NEAR(strips[0]["local"][0].get<double>(), c.whileHeld, 1e-3);
        // Taken 0.05 s after the release, when the strip must have left the held position without
        // having arrived. This tells a slide from a jump.
        const double sliding = strips[1]["local"][0].get<double>();
        EXPECT_GT(std::abs(sliding), 0.5) << "on its way back";
        EXPECT_LT(std::abs(sliding), std::abs(c.whileHeld));
        EXPECT_NEAR(strips[2]["local"][0].get<double>(), 0, 1e-3) << "back on the first page";
    }
}

// A tap on an owned skin selects it; a swipe that begins on it and is let go short of a page turn
// only slides the strip back, even when the finger ends on the same skin.
TEST_F(ShopScenario, ASwipeLetGoOnTheSkinItBeganOnSelectsNothing) {
    struct Case {
        const char* name;
        int toX;  // where the finger is let go; the skin of entry 3 is under it at the press
        bool selects;
    };
    // Both cases send the same press, move and release lines and differ only in distance: 0 pixels
    // for the tap and 150 for the swipe. So it is the movement that keeps the second from counting
    // as a tap.
    const Case cases[] = {{"tap", 770, true}, {"short swipe", 620, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string to = std::to_string(c.toX) + " 930\n";
        const auto r = RunScript(StoredCatalogue({{3, kOwned}}) + levels.Play() + kOpenShop + "press 770 930\nadvance 0.02\n" +
                                 "move " + to + "advance 0.02\nrelease " + to + "advance 0.5\ninspect ThreePages\ndump\n");
        ASSERT_EQ(r.status, 0);
        const json d = r.Dump();
        EXPECT_EQ(Entry(d, 3)["state"], c.selects ? "Selected" : "Unlock");
        EXPECT_EQ(Entry(d, 0)["state"], c.selects ? "Unlock" : "Selected");
        EXPECT_NEAR(r.Inspects("ThreePages")[0]["local"][0].get<double>(), 0, 1e-3) << "back on the first page";
    }
}

}  // namespace
