// What the store does when the machine, not the file, is at fault. A full disk, an I/O error and
// read-only files or folders are simulated through a SQLite VFS that fails those operations (the
// tests run as root, whom file modes do not stop); another process's lock and a data folder removed
// while the game runs are real.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/engine/core/TempDir.h"
#include "tests/platform/store/FaultyVfs.h"

namespace engine {
namespace {

using platform::SqliteStore;
using ::testutil::FaultyVfs;
namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SqliteStoreFaultTest : public ::testing::Test {
protected:
    SqliteStoreFaultTest() {
        log_.AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
    }

    // A healthy store, closed, with a player's progress in it.
    void WriteProgress() {
        Log quiet;
        const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, quiet);
        store->SetInt("Level", 7);
        store->SetInt("Gold", 500);
        store->SetString("ItemRoot", "{\"itemList\":[]}");
    }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testutil::TempDir dir_;
    const std::string path_ = dir_.File("ringpour.db");
    Log log_;
    std::vector<std::string> errors_;
};

// The store opens what it holds, read-only; one line says what is wrong and that progress is not
// saved; the file is neither moved, cleared nor written.
TEST_F(SqliteStoreFaultTest, MachineFaultsOpenTheStoreReadOnlyAndLeaveItAlone) {
    struct Case {
        const char* name;
        FaultyVfs::Faults faults;
        bool seenAtOpen;  // false: the open looks healthy, the first write finds the fault
    };
    const Case cases[] = {
        {"full disk: the shared-memory file cannot grow", {SQLITE_FULL, SQLITE_IOERR_SHMSIZE, false, false}, true},
        {"full disk: no page can be written", {SQLITE_FULL, 0, false, false}, false},
        {"I/O error on writing", {SQLITE_IOERR_WRITE, 0, false, false}, false},
        {"read-only store file", {0, 0, true, false}, true},
        {"read-only data folder", {0, 0, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        WriteProgress();
        const std::string before = Bytes(path_);
        errors_.clear();
        {
            const FaultyVfs::Guard guard(c.faults);
            const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, log_, FaultyVfs::kName);
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->readOnly(), c.seenAtOpen);
            EXPECT_EQ(store->GetInt("Level"), 7);
            EXPECT_EQ(store->GetInt("Gold"), 500);
            EXPECT_EQ(errors_.size(), c.seenAtOpen ? 1u : 0u);
            std::vector<std::string> heard;
            store->SetObserver([&](const StoreChange& change) { heard.push_back(change.key); });
            store->SetInt("Gold", 550);
            store->ClearAll();
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find("progress is not being saved"), std::string::npos) << errors_[0];
            EXPECT_TRUE(heard.empty()) << "a refused write is not told as made";
            EXPECT_EQ(store->GetInt("Gold"), 500);
            EXPECT_EQ(errors_.size(), 1u) << "refused writes add no lines";
        }
        for (const std::string& name : FilesInFolder())
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "nothing moved aside: " << name;
        EXPECT_TRUE(fs::exists(path_));
        EXPECT_EQ(Bytes(path_), before);
        Log quiet;
        EXPECT_EQ(SqliteStore::Open(path_, quiet)->GetInt("Gold"), 500) << "healthy again, the progress is there";
    }
}

TEST_F(SqliteStoreFaultTest, AnotherProcessesLockOpensReadOnly) {
    WriteProgress();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, log_);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->readOnly());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("progress is not being saved"), std::string::npos) << errors_[0];
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, log_);
    EXPECT_FALSE(store->readOnly());
    EXPECT_EQ(store->GetInt("Level"), 7);
}

// The game, run headless in a process of its own on `folder`: its trace lines.
std::vector<std::string> PlayInAnotherProcess(const std::string& folder) {
    const std::string script = folder + "/../other-process.txt";
    std::ofstream(script) << "start\ndump\n";
    const std::string command = std::string("'") + RINGPOUR_BINARY + "' --headless --assets '" + RINGPOUR_ASSET_DIR +
                                "' --data-dir '" + folder + "' --script '" + script + "' 2>/dev/null";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') line += static_cast<char>(c);
        else lines.push_back(std::exchange(line, ""));
    }
    pclose(pipe);
    return lines;
}

size_t LinesWith(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

// Two processes on one data folder: the first holds it while its store is open; the second reads
// what it holds, read-only, says so in one line, and writes nothing. Once the first closes its
// store the folder is free again. Stores of one process share the hold.
TEST_F(SqliteStoreFaultTest, ASecondProcessOnTheDataFolderOpensReadOnlyWithOneLine) {
    WriteProgress();
    const std::string held = "another Ringpour process is using the data folder";
    {
        const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path_, log_);
        ASSERT_FALSE(store->readOnly());
        const std::vector<std::string> other = PlayInAnotherProcess(dir_.path().string());
        ASSERT_FALSE(other.empty()) << "the other game ran";
        EXPECT_EQ(LinesWith(other, held), 1u);
        EXPECT_EQ(LinesWith(other, "\"ev\":\"dump\""), 1u) << "it played on";
        const std::unique_ptr<SqliteStore> second = SqliteStore::Open(path_, log_);
        EXPECT_FALSE(second->readOnly()) << "the same process shares its hold";
        EXPECT_EQ(store->GetInt("Gold"), 500) << "the other game wrote nothing";
        EXPECT_EQ(store->GetInt("Level"), 7);
    }
    EXPECT_TRUE(errors_.empty());
    const std::vector<std::string> after = PlayInAnotherProcess(dir_.path().string());
    EXPECT_EQ(LinesWith(after, held), 0u) << "the hold went with the last store";
    EXPECT_EQ(LinesWith(after, "progress is not being saved"), 0u);
}

// The data folder (or only the store file) disappears while the game runs: the next write makes it
// again, with everything the store held, in one line.
TEST_F(SqliteStoreFaultTest, VanishedStoreIsMadeAgainWithTheWholeProgress) {
    for (const bool wholeFolder : {true, false}) {
        SCOPED_TRACE(wholeFolder ? "folder removed" : "file removed");
        const std::string folder = dir_.File("data");
        const std::string path = folder + "/ringpour.db";
        fs::remove_all(folder);
        errors_.clear();
        {
            const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, log_);
            store->SetInt("Level", 9);
            store->SetInt("Gold", 820);
            store->SetString("ItemRoot", "{\"itemList\":[]}");
            if (wholeFolder) fs::remove_all(folder);
            else for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
            store->SetInt("Gold", 870);
            EXPECT_EQ(store->GetInt("Level"), 9);
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find("disappeared while the game ran"), std::string::npos) << errors_[0];
            store->SetInt("Level", 10);
        }
        Log quiet;
        const std::unique_ptr<SqliteStore> reopened = SqliteStore::Open(path, quiet);
        EXPECT_EQ(reopened->GetInt("Level"), 10);
        EXPECT_EQ(reopened->GetInt("Gold"), 870);
        EXPECT_EQ(reopened->GetString("ItemRoot"), "{\"itemList\":[]}");
        EXPECT_EQ(errors_.size(), 1u);
    }
}

// Removed while the game runs, and no write after: quitting (the store's commit) makes the store
// again, with one line.
TEST_F(SqliteStoreFaultTest, StoreRemovedWithNoLaterWriteIsMadeAgainWhenTheGameQuits) {
    const std::string folder = dir_.File("data");
    const std::string path = folder + "/ringpour.db";
    {
        const std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, log_);
        store->SetInt("Level", 4);
        store->SetInt("Gold", 310);
        fs::remove_all(folder);
        store->Commit();
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("disappeared while the game ran"), std::string::npos) << errors_[0];
    Log quiet;
    const std::unique_ptr<SqliteStore> reopened = SqliteStore::Open(path, quiet);
    EXPECT_EQ(reopened->GetInt("Level"), 4);
    EXPECT_EQ(reopened->GetInt("Gold"), 310);
}

}  // namespace
}  // namespace engine
