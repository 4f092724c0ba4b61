/*
 * Checks the behaviour that callers of a key-value store rely on, running the same tests against
 * an in-memory store and a SQLite file. Tests write through the typed setters, then usually read
 * through Reopened(), which for SQLite closes and reopens the file so that the values must have
 * reached the disk. Changes heard by an observer are turned into short text lines and compared as
 * lists, which checks content and order together. A last test uses a store that refuses some
 * writes to show that failures are not reported as changes.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/engine/core/TempDir.h"

namespace engine {
namespace {

using platform::SqliteStore;

using Values = std::map<std::string, StoreValue>;

// "set key = int 2", "set key = text \"x\"", "clear": comparable, and readable when a check fails.
std::string Describe(const StoreChange& change) {
    if (change.op == StoreChange::Op::Clear) return "clear";
    std::ostringstream out;
    out << "set " << change.key << " = ";
    // The variant holds one type at a time, so just one of these three branches writes. Floats use
    // the stream's default format, so 0.25f becomes "float 0.25".
    if (const int* i = std::get_if<int>(&change.value)) out << "int " << *i;
    if (const float* f = std::get_if<float>(&change.value)) out << "float " << *f;
    if (const std::string* s = std::get_if<std::string>(&change.value)) out << "text \"" << *s << '"';
    return out.str();
}

// Writes `value` with the setter for its type.
void Write(KeyValueStore& store, const std::string& key, const StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads `key` with the getter for the type `like` holds.
StoreValue ReadAs(const KeyValueStore& store, const std::string& key, const StoreValue& like) {
    // The result is wrapped in a StoreValue again, so comparing it with the written value checks
    // the type as well as the content.
    if (std::holds_alternative<int>(like)) return store.GetInt(key);
    if (std::holds_alternative<float>(like)) return store.GetFloat(key);
    return store.GetString(key);
}

// An observer that records every change it hears, described.
std::function<void(const StoreChange&)> Record(std::vector<std::string>& changes) {
    // The vector is captured by reference, so it must outlive every write made while this observer
    // is set.
    return [&changes](const StoreChange& change) { changes.push_back(Describe(change)); };
}

enum class Backend { Memory, Sqlite };

// gtest finds this function by argument-dependent lookup and uses it to print the parameter by
// name in its messages.
void PrintTo(Backend backend, std::ostream* out) { *out << (backend == Backend::Memory ? "Memory" : "Sqlite"); }

// The store contract, run against both backends. For SQLite, Reopened() closes the store and opens
// the file again, so every read after it comes from disk.
class KeyValueStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The sink is added before the store is made, so errors logged while the file is opened
        // are collected too.
        log_.AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
        store_ = Make();
        // A fatal failure in SetUp makes gtest skip the test body, so tests may dereference store_
        // without a check.
        ASSERT_NE(store_, nullptr);
    }

    // Any line logged as an error fails the test, even if all its own checks pass. The message is
    // built only on failure, so front() is not called on an empty list.
    void TearDown() override { EXPECT_TRUE(errors_.empty()) << errors_.front(); }

    std::unique_ptr<KeyValueStore> Make() {
        if (GetParam() == Backend::Memory) return std::make_unique<MemoryStore>();
        // The same file name is used on every call within a test, so a second call opens what the
        // first store wrote.
        return SqliteStore::Open(dir_.File("progress.db"), log_);
    }

    KeyValueStore& Reopened() {
        if (GetParam() == Backend::Sqlite) {
            // The old store has to close first; assigning directly would open the file a second
            // time while the old store still held it. References to the old store, and its
            // observer, are gone afterwards.
            store_.reset();
            store_ = Make();
        }
        return *store_;
    }

    static void ExpectMissing(const KeyValueStore& store, const std::string& key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.GetInt(key), 0);
        EXPECT_EQ(store.GetFloat(key), 0.0f);
        EXPECT_EQ(store.GetString(key), "");
        // The getters return 0, 0.0f or "" for a missing key, which may also be stored values, so
        // only HasKey can tell the two apart.
        EXPECT_FALSE(store.HasKey(key));
    }

    testutil::TempDir dir_;
    Log log_;
    std::vector<std::string> errors_;
    // Declared last and so destroyed first, while the log and the directory object it was opened
    // with still exist.
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreContract, NeverWrittenKeyReadsMissingAsEveryType) {
    ExpectMissing(*store_, "level");
    ExpectMissing(*store_, "");
    // The reads above must not have created any entries.
    EXPECT_TRUE(store_->All().empty());
}

TEST_P(KeyValueStoreContract, EachTypeReadsBackExactly) {
    // Covers values that are easily damaged on the way to disk: the int limits, floats that are
    // not exact in decimal, and text with quotes, non-ASCII bytes or an embedded nul. That last
    // one is given length 3, as the string would otherwise end after "a". Zero and empty text
    // equal the defaults for missing keys, so HasKey is checked as well.
    const Values written = {
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"int.zero", 0},
        {"float.fraction", 0.1f},
        {"float.negative", -1234.5678f},
        {"float.tiny", 1e-30f},
        {"text.empty", std::string()},
        {"text.unicode", std::string("Ringe \xc3\xbc\xe2\x9c\x93")},
        {"text.nul", std::string("a\0b", 3)},
        {"text.quote", std::string("it's \"quoted\"; DROP TABLE kv;")},
    };
    for (const auto& [key, value] : written) Write(*store_, key, value);

    const KeyValueStore& store = Reopened();
    // Compares whole maps, so an extra key, a lost key or a changed type fails here.
    EXPECT_EQ(store.All(), written);
    for (const auto& [key, value] : written) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(ReadAs(store, key, value), value);
    }
}

TEST_P(KeyValueStoreContract, KeyReadAsAnotherTypeReadsMissing) {
    store_->SetInt("int", 5);
    store_->SetFloat("float", 2.5f);
    store_->SetString("text", "7");

    const KeyValueStore& store = Reopened();
    // Types are not converted: the int 5 reads as 0.0f, not 5.0f, and the text "7" reads as int 0,
    // not 7.
    EXPECT_EQ(store.GetFloat("int"), 0.0f);
    EXPECT_EQ(store.GetString("int"), "");
    EXPECT_EQ(store.GetInt("float"), 0);
    EXPECT_EQ(store.GetString("float"), "");
    EXPECT_EQ(store.GetInt("text"), 0);
    EXPECT_EQ(store.GetFloat("text"), 0.0f);
}

TEST_P(KeyValueStoreContract, WritingAKeyAsAnotherTypeReplacesIt) {
    store_->SetInt("best", 12);
    store_->SetString("best", "twelve");

    const KeyValueStore& store = Reopened();
    EXPECT_EQ(store.GetInt("best"), 0);
    EXPECT_EQ(store.GetString("best"), "twelve");
    // A key has one value of one type: the text takes the place of the int instead of being kept
    // beside it.
    EXPECT_EQ(store.All(), (Values{{"best", std::string("twelve")}}));
}

TEST_P(KeyValueStoreContract, ClearAllRemovesEveryKeyAndLaterWritesStick) {
    store_->SetInt("level", 4);
    store_->SetFloat("volume", 0.5f);
    store_->SetString("name", "pour");
    store_->ClearAll();

    // For SQLite this replaces store_, so the checks that follow also read from the reopened file.
    ExpectMissing(Reopened(), "level");
    ExpectMissing(*store_, "volume");
    ExpectMissing(*store_, "name");
    EXPECT_TRUE(store_->All().empty());

    store_->SetInt("level", 1);
    // Only the new write may appear: the clear must not come back after reopening, nor remove what
    // was written after it.
    EXPECT_EQ(Reopened().All(), (Values{{"level", 1}}));
}

TEST_P(KeyValueStoreContract, AllListsEveryKeyInKeyOrder) {
    // Written in the order b, c, a, so the expected a, b, c differs from the order of writing.
    store_->SetString("b", "second");
    store_->SetInt("c", 3);
    store_->SetFloat("a", 1.5f);

    const Values all = Reopened().All();
    std::vector<std::string> keys;
    for (const auto& entry : all) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(all, (Values{{"a", 1.5f}, {"b", std::string("second")}, {"c", 3}}));
}

TEST_P(KeyValueStoreContract, ObserverHearsEveryWriteInOrder) {
    std::vector<std::string> changes;
    store_->SetObserver(Record(changes));

    store_->SetInt("level", 2);
    store_->SetFloat("volume", 0.25f);
    store_->SetString("name", "ring");
    // Heard as a single "clear", not as one change for each of the three removed keys.
    store_->ClearAll();
    store_->SetInt("level", 1);

    EXPECT_EQ(changes, (std::vector<std::string>{"set level = int 2", "set volume = float 0.25",
                                                 "set name = text \"ring\"", "clear", "set level = int 1"}));
}

TEST_P(KeyValueStoreContract, TransactionReadsItsOwnWritesAndTellsEachOneInOrder) {
    std::vector<std::string> changes;
    store_->SetObserver(Record(changes));
    {
        // The transaction lasts as long as this object, so the braces decide where it ends.
        const StoreTransaction outer(*store_);
        store_->SetInt("level", 3);
        {
            const StoreTransaction inner(*store_);
            store_->SetInt("gold", 40);
        }
        EXPECT_TRUE(store_->InTransaction()) << "an inner scope does not end the outer one";
        // Both values are read before the outer transaction has ended, so reads must see writes
        // that are still pending.
        EXPECT_EQ(store_->GetInt("level"), 3);
        EXPECT_EQ(store_->GetInt("gold"), 40);
        store_->SetFloat("process", 0.5f);
    }
    EXPECT_FALSE(store_->InTransaction());
    EXPECT_EQ(changes, (std::vector<std::string>{"set level = int 3", "set gold = int 40", "set process = float 0.5"}));
    // Reopening shows that a write made in the inner scope was kept when the outer one ended. For
    // SQLite, store_ on the next line is the reopened store as well.
    EXPECT_EQ(Reopened().GetInt("gold"), 40);
    EXPECT_EQ(store_->GetFloat("process"), 0.5f);
}

// The commit count tells an observer which writes are durable: each write outside a transaction
// is one commit, counted before the observer hears of it; a transaction, nested or not, is one.
TEST_P(KeyValueStoreContract, CommitsCountEachLoneWriteAndEachOutermostTransactionOnce) {
    std::vector<long long> heard;
    store_->SetObserver([&](const StoreChange&) { heard.push_back(store_->commits()); });
    // Counts are taken relative to this point, so the test does not depend on what commits()
    // starts at.
    const long long start = store_->commits();
    store_->SetInt("level", 1);
    {
        const StoreTransaction outer(*store_);
        store_->SetInt("gold", 5);
        {
            const StoreTransaction inner(*store_);
            store_->SetInt("level", 2);
        }
        store_->ClearAll();
    }
    store_->SetString("name", "ring");
    for (long long& n : heard) n -= start;
    // The first lone write is commit 1 and is heard as 1. The gold, level and clear changes are
    // heard while the transaction is open, so they still see 1. Its end makes commit 2, which no
    // observer call reports, and the final lone write is heard as 3.
    EXPECT_EQ(heard, (std::vector<long long>{1, 1, 1, 1, 3}));
    EXPECT_EQ(store_->commits() - start, 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreContract, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             // Becomes the last part of each test's name, where gtest accepts only
                             // letters, digits and underscores.
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

// A store whose writes to "locked" keys, and whose clears, fail the way a backend reports it.
class FailingStore : public MemoryStore {
protected:
    void Put(const std::string& key, const StoreValue& value) override {
        // Throws before the base class stores anything, so a refused key keeps its old state.
        if (key.starts_with("locked")) throw WriteError("write refused");
        MemoryStore::Put(key, value);
    }
    void DeleteAll() override { throw WriteError("clear refused"); }
};

TEST(KeyValueStoreTest, FailedWritesAreNotReportedAsChanges) {
    FailingStore store;
    std::vector<std::string> changes;
    store.SetObserver(Record(changes));

    // The test has no try block, so the setters and ClearAll must themselves catch the WriteError
    // thrown beneath them; one that escaped would fail the test.
    store.SetInt("locked.level", 3);
    store.SetInt("level", 4);
    store.SetString("locked.name", "x");
    store.ClearAll();

    EXPECT_EQ(changes, (std::vector<std::string>{"set level = int 4"}));
    // The level written between the failures is still there, since the refused clear removed
    // nothing.
    EXPECT_EQ(store.All(), (Values{{"level", 4}}));
}

}  // namespace
}  // namespace engine
