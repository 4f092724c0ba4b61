#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/engine/core/TempDir.h"

namespace engine {
namespace {

using platform::SqliteStore;

namespace fs = std::filesystem;
using Values = std::map<std::string, StoreValue>;

// A file that is missing or cannot be opened reads as an empty string, so a comparison with
// non-empty bytes fails instead of throwing.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller opens it as a store.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    SqliteStoreTest() {
        log_.AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
    }

    std::unique_ptr<SqliteStore> Open() { return SqliteStore::Open(path_, log_); }

    // The writes a game session makes, ending with the values in kWritten.
    static void WriteSession(KeyValueStore& store) {
        // The two writes before ClearAll must leave no trace, and level is then written twice, so
        // a replay that drops the clear or the last write differs from kWritten: level has to end
        // as 13, not 7 or 12.
        store.SetInt("level", 7);
        store.SetString("name", "pour");
        store.ClearAll();
        store.SetInt("level", 12);
        store.SetFloat("volume", 0.75f);
        store.SetString("name", "ring");
        store.SetInt("stars", 3);
        store.SetInt("level", 13);
    }
    inline static const Values kWritten = {
        {"level", 13}, {"name", std::string("ring")}, {"stars", 3}, {"volume", 0.75f}};

    enum class Ending { Exit, Kill };

    // Runs WriteSession in a child process that opens the store and then ends without closing it,
    // and waits for the child.
    void WriteInChildThatNeverCloses(Ending ending) {
        // The parent must have no store open here, since a SQLite connection must not be carried
        // across a fork. The ASSERT_ macros return from this helper alone, so a failure in it does
        // not stop the calling test by itself.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log childLog;
            std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, childLog);
            // The exit code is how a failed open reaches the parent: status 3 satisfies neither of
            // the endings checked below.
            if (!store) _exit(3);
            WriteSession(*store);
            if (ending == Ending::Kill) raise(SIGKILL);
            // _exit skips destructors and exit handlers, so the store is not closed and the child
            // does not run on into the rest of the test program.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (ending == Ending::Kill) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
    }

    // The bytes of a closed store file holding enough keys to span several pages.
    std::string StoreBytes() {
        {
            std::unique_ptr<SqliteStore> store = Open();
            // 300 values of 100 characters make at least 30000 bytes, more than seven pages of
            // 4096. The scope then closes the store, so that SQLite has folded its side files into
            // the main file before the bytes are read.
            for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        const std::string bytes = ReadBytes(path_);
        fs::remove(path_);
        return bytes;
    }

    std::string TruncatedBytes() {
        const std::string bytes = StoreBytes();
        return bytes.substr(0, bytes.size() / 2);
    }

    // A store file with one page in the middle overwritten: its schema still reads, only the
    // integrity check finds the damage.
    std::string DamagedPageBytes() {
        std::string bytes = StoreBytes();
        const size_t page = 4096;  // SQLite's default page size
        // Integer division rounds down to a page boundary: for 45056 bytes, half is 22528, which
        // gives page index 5 and offset 20480. The first page, with the header and schema, stays
        // intact, and the length does not change.
        const size_t middle = bytes.size() / 2 / page * page;
        bytes.replace(middle, page, std::string(page, '\x5a'));
        return bytes;
    }

    // A SQLite file whose kv table has other columns than the store's.
    std::string ForeignDatabaseBytes() {
        // Call this at most once per test: other.db stays in the folder, and a second CREATE TABLE
        // kv would fail.
        sqlite3* db = nullptr;
        const std::string other = dir_.File("other.db");
        EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE kv(name TEXT, amount REAL); INSERT INTO kv VALUES('a', 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        return ReadBytes(other);
    }

    // Must stay declared before path_, whose initializer calls it; members are initialized in
    // declaration order.
    testutil::TempDir dir_;
    const std::string path_ = dir_.File("progress.db");
    Log log_;
    std::vector<std::string> errors_;
};

// A file written by something else may hold integers wider than 32 bits: they read as the nearest
// int, never as their low bits.
TEST_F(SqliteStoreTest, WideIntegersReadAsTheNearestInt) {
    // Creates the store with its kv table and closes it at once, so the plain SQLite connection
    // below has a table to insert into.
    Open().reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // 1099511627775 is 2^40 - 1, whose low 32 bits alone would read as -1; those of its negative
    // would read as 1. Clamping gives the two ends of int instead, and 2147483647 checks that the
    // largest int passes unchanged.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES('big', 1, 1099511627775); INSERT INTO kv VALUES('low', 1, "
                           "-1099511627775); INSERT INTO kv VALUES('fits', 1, 2147483647);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::unique_ptr<SqliteStore> store = Open();
    EXPECT_EQ(store->GetInt("big"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(store->GetInt("low"), -2147483647 - 1);
    EXPECT_EQ(store->GetInt("fits"), 2147483647);
    EXPECT_EQ(store->All().at("big"), StoreValue(2147483647));
}

// An integer row whose value is no integer (written by something else) is unreadable, not 0: the
// key is there, but All() leaves it out, so the game can tell it from a stored 0. A fraction-free
// real is the integer it names.
TEST_F(SqliteStoreTest, IntegerRowsHoldingNoIntegerAreUnreadable) {
    Open().reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES('null', 1, NULL); INSERT INTO kv VALUES('blob', 1, x'00');"
                           "INSERT INTO kv VALUES('text', 1, 'abc'); INSERT INTO kv VALUES('fraction', 1, 0.999999);"
                           "INSERT INTO kv VALUES('tiny', 1, 1e-45); INSERT INTO kv VALUES('negzero', 1, -0.0);"
                           "INSERT INTO kv VALUES('seven', 1, 7.0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::unique_ptr<SqliteStore> store = Open();
    const auto all = store->All();
    for (const char* key : {"null", "blob", "text", "fraction", "tiny"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(all.count(key), 0u);
        EXPECT_EQ(store->GetInt(key), 0);
    }
    EXPECT_EQ(all.at("negzero"), StoreValue(0));
    EXPECT_EQ(all.at("seven"), StoreValue(7));
}

TEST_F(SqliteStoreTest, OpenCreatesMissingFolders) {
    const std::string nested = dir_.File("saves/profile/progress.db");
    {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(nested, log_);
        ASSERT_NE(store, nullptr);
        store->SetInt("level", 2);
    }
    EXPECT_EQ(SqliteStore::Open(nested, log_)->GetInt("level"), 2);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SqliteStoreTest, EveryWriteSurvivesAProcessThatNeverClosesTheStore) {
    for (const Ending ending : {Ending::Exit, Ending::Kill}) {
        SCOPED_TRACE(ending == Ending::Exit ? "_exit" : "SIGKILL");
        fs::remove(path_);
        WriteInChildThatNeverCloses(ending);

        std::unique_ptr<SqliteStore> store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->All(), kWritten);
        // errors_.front() is evaluated only when the expectation fails, which means the vector is
        // not empty.
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
}

// A process killed inside a transaction keeps none of its writes; one killed after it ends keeps
// them all.
TEST_F(SqliteStoreTest, TransactionIsKeptWholeOrNotAtAll) {
    for (const bool killInside : {true, false}) {
        SCOPED_TRACE(killInside ? "killed inside" : "killed after");
        fs::remove(path_);
        {
            const std::unique_ptr<SqliteStore> store = Open();
            store->SetInt("level", 4);
            store->SetInt("gold", 100);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log childLog;
            std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, childLog);
            if (!store) _exit(3);
            {
                // The transaction ends when win leaves its scope. SIGKILL runs no destructors, so
                // a kill inside leaves it unfinished and the next open must find level 4, gold 100
                // and no process key.
                const StoreTransaction win(*store);
                store->SetInt("level", 5);
                store->SetInt("gold", 150);
                store->SetFloat("process", 0.25f);
                if (killInside) raise(SIGKILL);
            }
            // The transaction has ended but the store is still open, so the new values must
            // survive without a clean close.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        const std::unique_ptr<SqliteStore> store = Open();
        ASSERT_NE(store, nullptr);
        const Values before{{"gold", 100}, {"level", 4}};
        const Values after{{"gold", 150}, {"level", 5}, {"process", 0.25f}};
        EXPECT_EQ(store->All(), killInside ? before : after);
    }
}

// A -wal of another program's database put beside a healthy store makes it read as no store of
// ours: it is moved aside exactly as it was found, its log beside it, and nothing of that log is
// checkpointed into it first.
TEST_F(SqliteStoreTest, AStoreMadeUnusableByAForeignLogIsMovedAsideAsFound) {
    {
        const std::unique_ptr<SqliteStore> store = Open();
        store->SetInt("level", 7);
    }
    const std::string other = path_ + ".other";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE kv(name TEXT, amount REAL);"
                               "INSERT INTO kv VALUES('a', 1);", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string foreignLog = ReadBytes(other + "-wal");  // read while its database is open
    sqlite3_close(db);
    ASSERT_FALSE(foreignLog.empty());
    WriteBytes(path_ + "-wal", foreignLog);
    const std::string storeBytes = ReadBytes(path_);
    const std::unique_ptr<SqliteStore> store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(errors_.size(), 1u);
    const std::string aside = path_ + ".corrupt-1";
    EXPECT_NE(errors_[0].find(aside), std::string::npos) << errors_[0];
    EXPECT_EQ(ReadBytes(aside), storeBytes) << "moved aside as found";
    EXPECT_EQ(ReadBytes(aside + "-wal"), foreignLog);
}

TEST_F(SqliteStoreTest, UnusableFileIsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The helpers run while this array is built, before the loop, and StoreBytes removes path_
    // after reading it, so the cases do not see each other's files. The header case passes length
    // 16 to keep the terminating zero, at which a plain literal would stop.
    const Case cases[] = {
        {"text", "level=12\nstars=3\nthis was never a database\n"},
        {"sqlite header, garbage pages", std::string("SQLite format 3\0", 16) + std::string(4000, '\x5a')},
        {"truncated store", TruncatedBytes()},
        {"damaged data page", DamagedPageBytes()},
        {"foreign kv table", ForeignDatabaseBytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string aside = path_ + ".corrupt-1";
        fs::remove(path_);
        // Frees number 1 again, so each round expects the same aside name.
        fs::remove(aside);
        errors_.clear();
        WriteBytes(path_, c.bytes);

        {
            std::unique_ptr<SqliteStore> store = Open();
            ASSERT_NE(store, nullptr);
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find(path_), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find(aside), std::string::npos) << errors_[0];
            const std::string moved = ReadBytes(aside);
            EXPECT_EQ(moved.size(), c.bytes.size());
            // Compared inside EXPECT_TRUE so that a failure prints the short message and not the
            // binary contents.
            EXPECT_TRUE(moved == c.bytes) << "the moved file's bytes differ from the original's";

            EXPECT_TRUE(store->All().empty());
            store->SetInt("level", 1);
        }
        EXPECT_EQ(Open()->All(), (Values{{"level", 1}}));
        // Still the one line from the first open: reopening the fresh store must not complain or
        // move anything again.
        EXPECT_EQ(errors_.size(), 1u);
    }
}

TEST_F(SqliteStoreTest, CorruptFileTakesTheFirstFreeAsideNumber) {
    WriteBytes(path_ + ".corrupt-1", "kept from before");
    WriteBytes(path_, "garbage one");
    // The temporary store is closed at the end of the statement, before the next garbage replaces
    // its file. Number 1 is taken, so the two moves get 2 and 3.
    ASSERT_NE(Open(), nullptr);
    WriteBytes(path_, "garbage two");
    ASSERT_NE(Open(), nullptr);

    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "kept from before");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-2"), "garbage one");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-3"), "garbage two");
    EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(SqliteStoreTest, OpenFailsWithOneErrorWhenNoFileCanBeMade) {
    // A regular file in the place of a folder stops the path from being created even for root,
    // whom file modes would not hold back.
    WriteBytes(dir_.File("blocker"), "a file where a folder should be");
    EXPECT_EQ(SqliteStore::Open(dir_.File("blocker/progress.db"), log_), nullptr);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SqliteStoreTest, MoveAsideNumbersEachMoveAndTheNextOpenStartsFresh) {
    // With no store to move, the result is an empty string and no file is created.
    EXPECT_EQ(SqliteStore::MoveAside(path_, "old"), "");
    EXPECT_FALSE(fs::exists(path_));

    Open()->SetInt("level", 5);
    EXPECT_EQ(SqliteStore::MoveAside(path_, "old"), path_ + ".old-1");
    Open()->SetInt("level", 6);
    EXPECT_EQ(SqliteStore::MoveAside(path_, "old"), path_ + ".old-2");
    Open()->SetInt("level", 7);
    // Numbers are counted per label: backup starts at 1 although old-1 and old-2 exist.
    EXPECT_EQ(SqliteStore::MoveAside(path_, "backup"), path_ + ".backup-1");

    EXPECT_FALSE(fs::exists(path_));
    EXPECT_TRUE(Open()->All().empty());
    EXPECT_EQ(SqliteStore::Open(path_ + ".old-1", log_)->GetInt("level"), 5);
    EXPECT_EQ(SqliteStore::Open(path_ + ".old-2", log_)->GetInt("level"), 6);
    EXPECT_EQ(SqliteStore::Open(path_ + ".backup-1", log_)->GetInt("level"), 7);
    EXPECT_TRUE(errors_.empty());
}

// A killed game leaves its latest commits in SQLite's side files; they must travel with the store,
// or the moved copy loses them and the fresh store could pick them up.
TEST_F(SqliteStoreTest, MoveAsideTakesWritesAKilledProcessLeftInSideFiles) {
    WriteInChildThatNeverCloses(Ending::Kill);
    // Confirms the premise: without a leftover -wal file the checks below could pass without
    // testing the side files.
    ASSERT_TRUE(fs::exists(path_ + "-wal"));

    const std::string aside = SqliteStore::MoveAside(path_, "old");
    ASSERT_EQ(aside, path_ + ".old-1");

    EXPECT_TRUE(Open()->All().empty());
    // SQLite looks for the log under the database's own name plus -wal, so the values are found
    // only if the side file was renamed along with the store.
    EXPECT_EQ(SqliteStore::Open(aside, log_)->All(), kWritten);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace engine
