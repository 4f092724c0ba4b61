/*
 * Checks that BrowserStore keeps typed values in a text storage and loses no part of a transaction
 * when the page dies or the storage is full. The storage is a map in memory, and a page reload is
 * played by opening another store on the same map. Failures are set on the fake storage: it can
 * refuse writes, or go silent after a chosen number of operations. Tests then compare what a new
 * store reads, what the raw entries hold, what the observer heard and which errors were logged.
 */
#include "platform/web/BrowserStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace {

using platform::web::BrowserStore;

// localStorage as the store sees it: a map that survives the store (a reload opens a new store on
// the same entries), and that can be made to refuse writes (a full or disabled storage, or one with
// room for some entries only). `killAfter` operations (sets and removals) after it is armed, the
// page dies: from then on nothing reaches the entries, though the store is not told.
class FakeStorage : public platform::web::TextStorage {
public:
    std::map<std::string, std::string> entries;
    bool refuse = false;
    // Refuses single keys while others still fit, for a storage with a little room left; left
    // empty, it plays no part.
    std::function<bool(const std::string& key)> refuses;
    // Negative means not armed, so storage works without a limit.
    int killAfter = -1;
    int operations = 0;  // sets and removals that reached the entries

    std::map<std::string, std::string> Entries(const std::string& prefix) const override {
        std::map<std::string, std::string> out;
        // A match at position 0 means the key starts with the prefix. Keys are returned whole,
        // with the prefix still on them.
        for (const auto& [k, v] : entries)
            if (k.rfind(prefix, 0) == 0) out[k] = v;
        return out;
    }
    bool Set(const std::string& key, const std::string& value) override {
        // A dead page reports success, so the store carries on as if the write had landed and logs
        // no error.
        if (Dead()) return true;
        if (refuse || (refuses && refuses(key))) return false;
        ++operations;
        entries[key] = value;
        return true;
    }
    // Removals ignore `refuse` and `refuses`, because freeing space needs no room; a dead page is
    // what stops them.
    void Remove(const std::string& key) override {
        if (Dead()) return;
        ++operations;
        entries.erase(key);
    }

private:
    // Counts down one per call and then stays at 0. With killAfter = 2, two operations pass and
    // every later one is swallowed until a test resets the field.
    bool Dead() {
        if (killAfter < 0) return false;
        if (killAfter == 0) return true;
        --killAfter;
        return false;
    }
};

struct Fixture : ::testing::Test {
    FakeStorage storage;
    engine::Log log;
    std::vector<std::string> errors;
    Fixture() {
        // Collects error lines alone, so tests can count them exactly; the sink writes into this
        // fixture through `this`.
        log.AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        });
    }
};

using BrowserStoreTest = Fixture;

TEST_F(BrowserStoreTest, EveryWriteIsReadBackByTheStoreOfTheNextPageLoad) {
    {
        BrowserStore store(storage, log);
        store.SetInt("Level", 7);
        store.SetInt("Gold", -250);
        store.SetFloat("process", 0.34f);
        store.SetFloat("tiny", 1.0e-7f);
        store.SetString("ItemRoot", R"({"itemList":[{"state":"Lock"}]})");
        store.SetString("empty", "");
        // Text that itself looks like a tagged entry must come back whole, so a reader may strip
        // no more than the first tag.
        store.SetString("colon", "s:i:5");
    }
    BrowserStore reloaded(storage, log);
    EXPECT_EQ(reloaded.GetInt("Level"), 7);
    EXPECT_EQ(reloaded.GetInt("Gold"), -250);
    EXPECT_EQ(reloaded.GetFloat("process"), 0.34f);
    EXPECT_EQ(reloaded.GetFloat("tiny"), 1.0e-7f);
    EXPECT_EQ(reloaded.GetString("ItemRoot"), R"({"itemList":[{"state":"Lock"}]})");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_EQ(reloaded.GetString("colon"), "s:i:5");
    EXPECT_EQ(reloaded.All().size(), 7u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BrowserStoreTest, FloatsKeepTheirExactValueAcrossAReload) {
    // Values that a short decimal form would spoil: 30.000002f is the float right after 30, and
    // 123456.79f needs eight significant digits. The last two are the ends of the positive range,
    // where a parser may overflow or round to zero.
    const float values[] = {0.1f, 1.0f / 3.0f, 30.000002f, 123456.79f, -0.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        // Each temporary store is gone at the end of its statement, so the value read next can
        // come from the entries alone.
        BrowserStore(storage, log).SetFloat("f", v);
        EXPECT_EQ(BrowserStore(storage, log).GetFloat("f"), v) << storage.entries["ringpour:f"];
    }
}

TEST_F(BrowserStoreTest, MissingAndMistypedKeysReadTheMissingValue) {
    BrowserStore store(storage, log);
    // The text is a valid number on purpose: a getter of another type must give 0 and not convert
    // it.
    store.SetString("Level", "7");
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetFloat("Level"), 0.0f);
    EXPECT_EQ(store.GetInt("never"), 0);
    EXPECT_EQ(store.GetString("never"), "");
    EXPECT_FALSE(store.HasKey("never"));
}

TEST_F(BrowserStoreTest, EntriesItDidNotWriteReadAsMissingWithOneErrorEach) {
    struct Case {
        const char* stored;
    };
    // In turn: nothing, no tag, a tag without a number, trailing characters, a number above the
    // 32-bit limit of 2147483647, letters for a float, a space before the number, an unknown tag,
    // and a tag without its colon.
    const Case cases[] = {{""}, {"7"}, {"i:"}, {"i:7x"}, {"i:99999999999"}, {"f:abc"}, {"f: 1"}, {"x:1"}, {"i"}};
    for (const Case& c : cases) {
        storage.entries = {{"ringpour:Level", c.stored}};
        errors.clear();
        BrowserStore store(storage, log);
        EXPECT_FALSE(store.HasKey("Level")) << c.stored;
        EXPECT_EQ(store.GetInt("Level"), 0) << c.stored;
        // One error covers the opening and both reads above; asking again for a bad key must not
        // log again.
        EXPECT_EQ(errors.size(), 1u) << c.stored;
    }
}

TEST_F(BrowserStoreTest, OtherPagesEntriesAreNeitherReadNorCleared) {
    // The second key shares the letters "ringpour" but not the colon after them, so a prefix check
    // without the colon would wrongly read and clear it.
    storage.entries = {{"theme", "dark"}, {"ringpour-host:switch:IsAudio", "false"}, {"ringpour:Gold", "i:40"}};
    BrowserStore store(storage, log);
    EXPECT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.GetInt("Gold"), 40);
    store.ClearAll();
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_EQ(storage.entries.count("ringpour:Gold"), 0u);
    EXPECT_EQ(storage.entries.count("theme"), 1u);
    EXPECT_EQ(storage.entries.count("ringpour-host:switch:IsAudio"), 1u);
    EXPECT_FALSE(BrowserStore(storage, log).HasKey("Gold"));
}

TEST_F(BrowserStoreTest, ARefusedWriteIsNeitherKeptNorReported) {
    BrowserStore store(storage, log);
    store.SetInt("Gold", 10);
    std::vector<engine::StoreChange> heard;
    // Set after the first write, so `heard` holds the refused write, if it were reported, and the
    // later one that succeeds.
    store.SetObserver([&](const engine::StoreChange& c) { heard.push_back(c); });
    storage.refuse = true;
    store.SetInt("Gold", 20);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(store.GetInt("Gold"), 10);
    EXPECT_EQ(errors.size(), 1u);
    storage.refuse = false;
    store.SetInt("Gold", 30);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(BrowserStore(storage, log).GetInt("Gold"), 30);
}

// What a store reads, as one comparable map.
std::map<std::string, engine::StoreValue> Reopened(FakeStorage& storage, engine::Log& log) {
    return BrowserStore(storage, log).All();
}

// `writes` is run once in full and then once for each kill point, so it must make the same writes
// every time it starts from `before`.
struct Commit {
    const char* name;
    std::map<std::string, std::string> before;  // the entries before the commit
    std::function<void(engine::KeyValueStore&)> writes;
};

// The commits the game makes: a win, a buy, the first run's clear with its first values. A page
// killed at any point of a commit opens to everything before it or everything after it.
TEST_F(BrowserStoreTest, APageKilledAnywhereInACommitKeepsAllOfItOrNone) {
    const std::map<std::string, std::string> played = {
        {"ringpour:Level", "i:4"}, {"ringpour:Gold", "i:120"}, {"ringpour:defultChange", "i:1"},
        {"ringpour:process", "f:0.2"}, {"ringpour:ItemRoot", R"(s:{"itemList":[{"state":"Lock"}]})"}};
    const Commit commits[] = {
        {"win", played,
         [](engine::KeyValueStore& s) {
             s.SetInt("Level", 5);
             s.SetInt("Gold", 220);
             s.SetInt("defultChange", 2);
             s.SetFloat("process", 0.4f);
         }},
        {"buy", played,
         [](engine::KeyValueStore& s) {
             s.SetInt("Gold", 20);
             s.SetString("ItemRoot", R"({"itemList":[{"state":"Unlock"}]})");
             s.SetString("ItemRoot", R"({"itemList":[{"state":"Used"}]})");
         }},
        {"first run", {{"ringpour:Gold", "i:40"}, {"ringpour:stale", "s:x"}},
         [](engine::KeyValueStore& s) {
             // The clear must share the fate of the writes after it: a reload that lost "stale"
             // but has no Level would be half a commit.
             s.ClearAll();
             s.SetInt("Level", 1);
             s.SetInt("defultChange", 0);
         }},
    };
    for (const Commit& c : commits) {
        // The whole commit once, unkilled: what "all of it" is, and how many operations it takes.
        storage.entries = c.before;
        const auto before = Reopened(storage, log);
        {
            BrowserStore store(storage, log);
            // Reset after the store has opened, so that the count covers the commit alone.
            storage.operations = 0;
            // Declared after the store, so it is destroyed first and commits while the store still
            // exists. The count is read after the block for the same reason.
            const engine::StoreTransaction transaction(store);
            c.writes(store);
        }
        const int operations = storage.operations;
        const auto after = Reopened(storage, log);
        // If both were equal, the either-or check below would pass without proving anything.
        ASSERT_NE(before, after) << c.name;
        EXPECT_EQ(storage.entries.count(BrowserStore::kJournalKey), 0u) << c.name;

        int keptNone = 0;
        int keptAll = 0;
        // Tries each point short of completion: a commit of 6 operations is killed after 0, 1, and
        // so on up to 5, since 6 would let it finish.
        for (int kill = 0; kill < operations; ++kill) {
            storage.entries = c.before;
            {
                BrowserStore store(storage, log);
                storage.killAfter = kill;
                const engine::StoreTransaction transaction(store);
                c.writes(store);
            }
            // The reload is a living page. Left armed, the fake would swallow the operations that
            // apply the journal.
            storage.killAfter = -1;
            const auto reopened = Reopened(storage, log);
            EXPECT_TRUE(reopened == before || reopened == after) << c.name << ", killed after " << kill << " operations";
            // Each comparison adds 1 or 0; the totals show that the kill points reached both
            // outcomes.
            keptNone += reopened == before;
            keptAll += reopened == after;
            EXPECT_EQ(storage.entries.count(BrowserStore::kJournalKey), 0u) << c.name << ": the journal was applied";
            EXPECT_EQ(Reopened(storage, log), reopened) << c.name << ": a second reload reads the same";
        }
        // Kills inside the transaction keep none of it; kills while the entries took it, all.
        EXPECT_GT(keptNone, 0) << c.name;
        EXPECT_GT(keptAll, 0) << c.name;
    }
    // Holds because swallowed writes report success and the journals found at reopening were
    // whole.
    EXPECT_TRUE(errors.empty());
}

TEST_F(BrowserStoreTest, WritesInATransactionAreReadAtOnceAndStoredWhenTheOutermostEnds) {
    storage.entries = {{"ringpour:Gold", "i:10"}};
    BrowserStore store(storage, log);
    std::vector<std::string> heard;
    store.SetObserver([&](const engine::StoreChange& c) { heard.push_back(c.key); });
    {
        const engine::StoreTransaction outer(store);
        store.SetInt("Level", 2);
        {
            // Ending the inner transaction stores nothing. The checks after it read 60 for Gold
            // from the store while the entry still holds "i:10".
            const engine::StoreTransaction inner(store);
            store.SetInt("Gold", 60);
        }
        EXPECT_EQ(store.GetInt("Level"), 2);
        EXPECT_EQ(store.GetInt("Gold"), 60);
        EXPECT_EQ(storage.entries.count("ringpour:Level"), 0u);
        EXPECT_EQ(storage.entries["ringpour:Gold"], "i:10");
        // A copy, so that opening a second store on it cannot disturb the storage of the running
        // transaction.
        FakeStorage killedNow = storage;
        EXPECT_EQ(Reopened(killedNow, log).at("Gold"), engine::StoreValue(10)) << "a page killed now keeps none of it";
    }
    EXPECT_EQ(storage.entries["ringpour:Level"], "i:2");
    EXPECT_EQ(storage.entries["ringpour:Gold"], "i:60");
    EXPECT_EQ(storage.entries.count(BrowserStore::kJournalKey), 0u);
    // The observer hears each write as it is made, in the order made.
    EXPECT_EQ(heard, (std::vector<std::string>{"Level", "Gold"}));
}

TEST_F(BrowserStoreTest, InAFullStorageATransactionsWritesAreRefusedOneByOneAsOutsideOne) {
    BrowserStore store(storage, log);
    store.SetInt("Gold", 10);
    std::vector<std::string> heard;
    store.SetObserver([&](const engine::StoreChange& c) { heard.push_back(c.key); });
    storage.refuse = true;
    {
        const engine::StoreTransaction transaction(store);
        store.ClearAll();  // a clear needs no room: it is made at once
        store.SetInt("Level", 2);
        store.SetInt("Gold", 20);
    }
    // The clear is the one change reported, under an empty key; the refused writes do not reach
    // the observer.
    EXPECT_EQ(heard, (std::vector<std::string>{""}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Cannot store Level: the browser's storage refused the write",
                                                "Cannot store Gold: the browser's storage refused the write"}));
    // Gold is neither the old 10, which the clear removed, nor the refused 20.
    EXPECT_FALSE(store.HasKey("Gold"));
    storage.refuse = false;
    EXPECT_TRUE(Reopened(storage, log).empty());
}

// The journal fits, but the entries it is applied to do not: the commit stays in the journal, is
// read from it, and every later write joins it until there is room again.
TEST_F(BrowserStoreTest, ACommitTheEntriesHaveNoRoomForStaysInTheJournalUntilThereIs) {
    storage.entries = {{"ringpour:Gold", "i:10"}};
    BrowserStore store(storage, log);
    // Refuses Gold's own entry alone, so the journal and Level can still be written.
    storage.refuses = [](const std::string& key) { return key == "ringpour:Gold"; };
    {
        const engine::StoreTransaction transaction(store);
        store.SetInt("Level", 3);
        store.SetInt("Gold", 90);
    }
    ASSERT_EQ(storage.entries.count(BrowserStore::kJournalKey), 1u);
    EXPECT_EQ(errors.size(), 1u);
    // Succeeds without an error: the reload below reads Level 4 and Gold 90, both from the
    // journal.
    store.SetInt("Level", 4);
    EXPECT_EQ(storage.entries.count(BrowserStore::kJournalKey), 1u) << "a later write joins the journal";
    EXPECT_EQ(storage.entries["ringpour:Gold"], "i:10");
    const auto reloaded = Reopened(storage, log);
    EXPECT_EQ(reloaded.at("Gold"), engine::StoreValue(90));
    EXPECT_EQ(reloaded.at("Level"), engine::StoreValue(4));
    // One error from the commit and one from the reload, so the write of Level in between added
    // none.
    EXPECT_EQ(errors.size(), 2u) << "the reload tried once and said so once";

    storage.refuses = nullptr;
    // Writing Level is enough to bring the waiting commit home: Gold reaches its entry as "i:90"
    // and the journal goes.
    store.SetInt("Level", 5);
    EXPECT_EQ(storage.entries.count(BrowserStore::kJournalKey), 0u);
    EXPECT_EQ(storage.entries["ringpour:Gold"], "i:90");
    EXPECT_EQ(storage.entries["ringpour:Level"], "i:5");
}

TEST_F(BrowserStoreTest, AJournalLeftAtOpenIsAppliedBeforeAnythingIsReadAndADamagedOneIsDropped) {
    struct Case {
        const char* journal;
        std::map<std::string, engine::StoreValue> reads;
        // How many errors the first opening logs.
        size_t errors;
    };
    // The first journal is laid over the entries, so skin stays; the second clears first, so Gold
    // and skin go. The third is well formed but carries a bad value: it is applied, and Gold then
    // reads as missing instead of 40. The last three are cut short, lack "clear", or hold a number
    // where text is needed: they are dropped whole, and Gold stays 40.
    const Case cases[] = {
        {R"({"clear":false,"set":{"Gold":"i:300","Level":"i:6"}})", {{"Gold", 300}, {"Level", 6}, {"skin", std::string("a")}}, 0},
        {R"({"clear":true,"set":{"Level":"i:1"}})", {{"Level", 1}}, 0},
        {R"({"clear":false,"set":{"Gold":"i:x"}})", {{"Level", 5}, {"skin", std::string("a")}}, 1},
        {R"({"clear":false,"set":{"Gold":"i:300")", {{"Gold", 40}, {"Level", 5}, {"skin", std::string("a")}}, 1},
        {R"({"set":{"Gold":"i:300"}})", {{"Gold", 40}, {"Level", 5}, {"skin", std::string("a")}}, 1},
        {R"({"clear":false,"set":{"Gold":300}})", {{"Gold", 40}, {"Level", 5}, {"skin", std::string("a")}}, 1},
    };
    for (const Case& c : cases) {
        storage.entries = {{"ringpour:Gold", "i:40"}, {"ringpour:Level", "i:5"}, {"ringpour:skin", "s:a"},
                           {BrowserStore::kJournalKey, c.journal}, {"theme", "dark"}};
        errors.clear();
        EXPECT_EQ(Reopened(storage, log), c.reads) << c.journal;
        EXPECT_EQ(errors.size(), c.errors) << c.journal;
        // The journal goes whether it was applied or dropped, so a damaged one is not met again at
        // the next opening.
        EXPECT_EQ(storage.entries.count(BrowserStore::kJournalKey), 0u) << c.journal;
        EXPECT_EQ(storage.entries.count("theme"), 1u) << c.journal;
        errors.clear();
        EXPECT_EQ(Reopened(storage, log), c.reads) << c.journal << ": the entries now hold it";
        // Cases with an error may log again, because the applied "i:x" now sits in Gold's entry
        // and is bad at every opening.
        EXPECT_TRUE(errors.empty() || c.errors > 0) << c.journal;
    }
}

}  // namespace
