/*
 * Runs PlayerProgress against an in-memory store and checks three things at once: the values it
 * holds, the exact sequence of writes it makes and the errors it logs. Most tests seed keys
 * directly in the store, call Load, clear the recorded writes and then make the change under test,
 * so that only that change's writes are compared. The order of writes counts, because whole lists
 * are compared. One test swaps in a store that throws on writing, to show that the held values
 * carry on without it.
 */
#include "game/core/PlayerProgress.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

using engine::StoreChange;

// The in-memory store with every write it took, as "key=value" (or "clear") in order.
struct Fixture {
    engine::MemoryStore store;
    engine::Log log;
    std::vector<std::string> writes;
    std::vector<std::string> errors;

    // Both callbacks capture this, so a Fixture must stay where it was built: a copy would go on
    // reporting into the original. The observer is attached before a test seeds anything, so
    // seeding is recorded too and has to be cleared away before writes are compared.
    Fixture() {
        store.SetObserver([this](const StoreChange& c) { writes.push_back(Text(c)); });
        log.AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        });
    }

    // Clear is handled first, as it is written without a key or value. Text values get quotes, so
    // the string '12' cannot pass for the number 12. Floats go through std::to_string, which
    // prints six decimals: 1.15f becomes 1.150000.
    static std::string Text(const StoreChange& c) {
        if (c.op == StoreChange::Op::Clear) return "clear";
        if (const int* i = std::get_if<int>(&c.value)) return c.key + "=" + std::to_string(*i);
        if (const float* f = std::get_if<float>(&c.value)) return c.key + "=" + std::to_string(*f);
        return c.key + "='" + std::get<std::string>(c.value) + "'";
    }
};

// A store opened read-only: it takes no write.
class RefusingStore : public engine::MemoryStore {
protected:
    void Put(const std::string&, const engine::StoreValue&) override { throw WriteError("read-only"); }
};

TEST(PlayerProgress, LoadReadsTheStoredProgressAndMendsWhatCannotBePlayed) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the seeding lambdas capture nothing; each
        // gets the store as its argument.
        void (*stored)(engine::KeyValueStore&);
        int level, gold, variant;
        std::vector<std::string> writes;  // what the reading writes, in order
        size_t errors;
    };
    // The rows separate absent from wrong. An empty store is cleared and given all three defaults
    // without an error, and missing gold is just written as 0. A missing Level in a store that
    // holds other keys, or a value of the wrong type or range, costs one error and rewrites that
    // key alone, so gold of 40 or 80 survives a bad Level.
    const Case cases[] = {
        {"first run: an empty store", [](engine::KeyValueStore&) {}, 1, 0, 0,
         {"clear", "Level=1", "defultChange=0", "Gold=0"}, 0},
        {"a player's progress", [](engine::KeyValueStore& s) { s.SetInt("Level", 7), s.SetInt("Gold", 350), s.SetInt("defultChange", 3); },
         7, 350, 3, {}, 0},
        {"a player with no gold yet: 0 is written as 0", [](engine::KeyValueStore& s) { s.SetInt("Level", 2); }, 2, 0, 0,
         {"Gold=0"}, 0},
        {"a Level that is not a whole number: level 1, gold kept",
         [](engine::KeyValueStore& s) { s.SetFloat("Level", 3.5f), s.SetInt("Gold", 80); }, 1, 80, 0, {"Level=1"}, 1},
        {"a store with only skins in it is not a first run",
         [](engine::KeyValueStore& s) { s.SetString("ItemRoot", "{}"), s.SetInt("Gold", 40); }, 1, 40, 0, {"Level=1"}, 1},
        {"a variant out of range goes back to 0",
         [](engine::KeyValueStore& s) { s.SetInt("Level", 4), s.SetInt("Gold", 10), s.SetInt("defultChange", 9); }, 4, 10, 0,
         {"defultChange=0"}, 1},
        {"gold below 0 reads as 0 and is stored so",
         [](engine::KeyValueStore& s) { s.SetInt("Level", 4), s.SetInt("Gold", -5); }, 4, 0, 0, {"Gold=0"}, 1},
        {"gold as text reads as 0", [](engine::KeyValueStore& s) { s.SetInt("Level", 4), s.SetString("Gold", "lots"); }, 4, 0,
         0, {"Gold=0"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.stored(f.store);
        // Drops the writes made by seeding, leaving just those that Load makes.
        f.writes.clear();
        game::PlayerProgress progress(f.store, f.log);
        progress.Load();
        EXPECT_EQ(progress.level(), c.level);
        EXPECT_EQ(progress.gold(), c.gold);
        EXPECT_EQ(progress.variant(), c.variant);
        EXPECT_EQ(f.writes, c.writes);
        EXPECT_EQ(f.errors.size(), c.errors);
    }
}

TEST(PlayerProgress, ALevelPastTheListStartsOverAtOne) {
    Fixture f;
    f.store.SetInt("Level", 9);
    f.store.SetInt("Gold", 20);
    game::PlayerProgress progress(f.store, f.log);
    progress.Load();
    progress.KeepLevelWithin(9);
    EXPECT_EQ(progress.level(), 9) << "the last level is in the list";
    // Forgets the seeding, so that the reset from 9 to 1 has to account for the single write
    // expected below.
    f.writes.clear();
    progress.KeepLevelWithin(8);
    EXPECT_EQ(progress.level(), 1);
    EXPECT_EQ(f.writes, std::vector<std::string>{"Level=1"});
    // Errors were never cleared, so a count of one also proves that Load and the call with 9
    // logged nothing. It is an ASSERT because the next line indexes the first entry.
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0], "Stored level 9 is beyond the 8 levels; starting over at level 1");
}

// Each change writes its keys in the order the game always wrote them; the store and the working
// copy agree after it.
TEST(PlayerProgress, EachChangeWritesItsKeysInOrder) {
    // A win of 50 on top of kMax - 10 would pass the int range by 40, so the sum has to stop at
    // kMax instead of wrapping to a negative amount.
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int gold, variant;
        void (*change)(game::PlayerProgress&);
        std::vector<std::string> writes;
        int level, goldAfter, variantAfter;
    };
    // Every row starts at level 3. The multiplier row passes 2 to the power 40, which no 32-bit
    // int can hold, so AddGold must take the wide value and limit it afterwards. Variant 5 is the
    // last one and advances to 0. Starting over resets level and skin progress but keeps the 70
    // gold and variant 1.
    const Case cases[] = {
        {"a win", 100, 0, [](game::PlayerProgress& p) { p.Win(50); }, {"Level=4", "Gold=150"}, 4, 150, 0},
        {"a win near the top of the range keeps the most gold there is", kMax - 10, 0,
         [](game::PlayerProgress& p) { p.Win(50); }, {"Level=4", "Gold=" + std::to_string(kMax)}, 4, kMax, 0},
        {"the gold video", 250, 0, [](game::PlayerProgress& p) { p.AddGold(100); }, {"Gold=350"}, 3, 350, 0},
        {"a multiplier beyond the range", 10, 0, [](game::PlayerProgress& p) { p.AddGold(int64_t{1} << 40); },
         {"Gold=" + std::to_string(kMax)}, 3, kMax, 0},
        {"a gold buy", 320, 0, [](game::PlayerProgress& p) { p.SpendGold(300); }, {"Gold=20"}, 3, 20, 0},
        {"the next variant", 0, 2, [](game::PlayerProgress& p) { p.AdvanceVariant(); }, {"defultChange=3"}, 3, 0, 3},
        {"the last variant wraps to 0", 0, 5, [](game::PlayerProgress& p) { p.AdvanceVariant(); }, {"defultChange=0"}, 3, 0, 0},
        {"the start over", 70, 1, [](game::PlayerProgress& p) { p.StartOver(); }, {"Level=1", "process=0.000000"}, 1, 70, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.store.SetInt("Level", 3);
        f.store.SetInt("Gold", c.gold);
        // With all three keys seeded validly, Load has nothing to mend and the change starts from
        // known values.
        f.store.SetInt("defultChange", c.variant);
        game::PlayerProgress progress(f.store, f.log);
        progress.Load();
        f.writes.clear();
        c.change(progress);
        EXPECT_EQ(f.writes, c.writes);
        EXPECT_EQ(progress.level(), c.level);
        EXPECT_EQ(progress.gold(), c.goldAfter);
        EXPECT_EQ(progress.variant(), c.variantAfter);
        // Reads the store itself as well as the object, so a change that reached only one of them
        // fails.
        EXPECT_EQ(f.store.GetInt("Level"), c.level);
        EXPECT_EQ(f.store.GetInt("Gold"), c.goldAfter);
        EXPECT_EQ(f.store.GetInt("defultChange"), c.variantAfter);
    }
}

TEST(PlayerProgress, TheSkinProgressAndThePrizePickLiveInTheStore) {
    Fixture f;
    f.store.SetFloat("process", 0.55f);
    f.store.SetString("currentSkinIndex", "7");
    f.store.SetString("skinRandomIndex", "2");
    game::PlayerProgress progress(f.store, f.log);
    // Load has not been called here: skin progress and prize pick are read straight from the
    // store.
    EXPECT_FLOAT_EQ(progress.skinProgress(), 0.55f);
    EXPECT_EQ(progress.prizePick().skin, "7");
    EXPECT_EQ(progress.prizePick().position, "2");

    f.writes.clear();
    // The numbers 12 and 0 are stored as text, matching the string form in which the pick is read
    // back. The 1.15 saved next goes in as it is, not cut down to 1.
    progress.SavePrizePick(12, 0);
    progress.SaveSkinProgress(1.15f);
    EXPECT_EQ(f.writes, (std::vector<std::string>{"currentSkinIndex='12'", "skinRandomIndex='0'", "process=1.150000"}));

    f.writes.clear();
    progress.SettlePrize();
    EXPECT_EQ(f.writes, (std::vector<std::string>{"process=0.000000", "currentSkinIndex=''", "skinRandomIndex=''"}));
    EXPECT_EQ(progress.skinProgress(), 0.0f);
    EXPECT_TRUE(progress.prizePick().skin.empty());
}

// Watchers hear of the progress as it stands when they start to watch, then of every change.
TEST(PlayerProgress, WatchersHearOfEveryChangeOfLevelGoldAndVariant) {
    Fixture f;
    f.store.SetInt("Level", 2);
    f.store.SetInt("Gold", 500);
    game::PlayerProgress progress(f.store, f.log);
    std::vector<std::string> heard;
    progress.Watch([&](const game::PlayerProgress& now) {
        heard.push_back(std::to_string(now.level()) + "/" + std::to_string(now.gold()) + "/" + std::to_string(now.variant()));
    });
    progress.Load();
    progress.Win(40);
    progress.AdvanceVariant();
    progress.AddGold(100);
    progress.SpendGold(300);
    progress.StartOver();
    progress.KeepLevelWithin(0);
    // The first entry comes from Watch itself, before Load. Gold then runs 500, 540, 640, 340. The
    // last entry repeats the one before it because level 1 is beyond a list of 0 levels: it is
    // reset to 1 and announced although the value is the same.
    EXPECT_EQ(heard, (std::vector<std::string>{"0/0/0", "2/500/0", "3/540/0", "3/540/1", "3/640/1", "3/340/1", "1/340/1",
                                               "1/340/1"}));
}

// A store that refuses writes (opened read-only) leaves the game playing on with the working copy.
TEST(PlayerProgress, AStoreThatRefusesWritesLeavesTheWorkingCopyInPlay) {
    RefusingStore store;
    engine::Log log;
    game::PlayerProgress progress(store, log);
    // Load on this empty store tries to write its defaults, so the refusal must already be
    // absorbed here, with level 1 and gold 0 in hand.
    progress.Load();
    progress.AddGold(100);
    progress.Win(50);
    // 0 + 100 + 50 gives 150, and the one win moves level 1 to 2, while the store still reads 0
    // gold.
    EXPECT_EQ(progress.gold(), 150);
    EXPECT_EQ(progress.level(), 2);
    EXPECT_EQ(store.GetInt("Gold"), 0);
}

}  // namespace
