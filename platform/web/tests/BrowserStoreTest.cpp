#include "platform/web/BrowserStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace {

using platform::web::BrowserStore;

// localStorage as the store sees it: a map that survives the store (a reload opens a new store on
// the same entries), and that can be made to refuse writes (a full or disabled storage).
class FakeStorage : public platform::web::TextStorage {
public:
    std::map<std::string, std::string> entries;
    bool refuse = false;

    std::map<std::string, std::string> Entries(const std::string& prefix) const override {
        std::map<std::string, std::string> out;
        for (const auto& [k, v] : entries)
            if (k.rfind(prefix, 0) == 0) out[k] = v;
        return out;
    }
    bool Set(const std::string& key, const std::string& value) override {
        if (refuse) return false;
        entries[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { entries.erase(key); }
};

struct Fixture : ::testing::Test {
    FakeStorage storage;
    engine::Log log;
    std::vector<std::string> errors;
    Fixture() {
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
    const float values[] = {0.1f, 1.0f / 3.0f, 30.000002f, 123456.79f, -0.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float v : values) {
        BrowserStore(storage, log).SetFloat("f", v);
        EXPECT_EQ(BrowserStore(storage, log).GetFloat("f"), v) << storage.entries["ringpour:f"];
    }
}

TEST_F(BrowserStoreTest, MissingAndMistypedKeysReadTheMissingValue) {
    BrowserStore store(storage, log);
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
    const Case cases[] = {{""}, {"7"}, {"i:"}, {"i:7x"}, {"i:99999999999"}, {"f:abc"}, {"f: 1"}, {"x:1"}, {"i"}};
    for (const Case& c : cases) {
        storage.entries = {{"ringpour:Level", c.stored}};
        errors.clear();
        BrowserStore store(storage, log);
        EXPECT_FALSE(store.HasKey("Level")) << c.stored;
        EXPECT_EQ(store.GetInt("Level"), 0) << c.stored;
        EXPECT_EQ(errors.size(), 1u) << c.stored;
    }
}

TEST_F(BrowserStoreTest, OtherPagesEntriesAreNeitherReadNorCleared) {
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

}  // namespace
