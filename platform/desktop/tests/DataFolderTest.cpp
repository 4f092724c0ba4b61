// Where the player's data lives, and starting over without losing the old data.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/desktop/app/DataFolder.h"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    // A null value unsets the variable, so a test can ask for "not set" as well as for a text. The
    // old value is copied before the change, because the pointer getenv returns may not outlast a
    // setenv of the same name.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::string old_;
};

TEST(DataFolderTest, TheGivenFolderThenXdgDataHomeThenTheHomeFolder) {
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::Resolve("/tmp/mine"), "/tmp/mine");
        EXPECT_EQ(DataFolder::Resolve(""), "/data/xdg/ringpour");
    }
    // Unset, empty and relative values are all passed over for the home folder. The cast gives the
    // list one element type, which a bare nullptr beside texts would not.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        const ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataFolder::Resolve(""), "/home/player/.local/share/ringpour") << (ignored ? ignored : "unset");
    }
}

TEST(DataFolderTest, ResetKeepsTheOldStoreAndSwitchesUnderNewNames) {
    const fs::path dir = fs::temp_directory_path() / ("ringpour-data-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log log;
    {
        // Both stores live only inside this block, so they are gone before Reset moves their
        // files.
        auto store = platform::SqliteStore::Open(DataFolder::StorePath(dir.string()), log);
        ASSERT_TRUE(store);
        store->SetInt("Level", 9);
        auto host = platform::SqliteStore::Open(DataFolder::HostStorePath(dir.string()), log);
        ASSERT_TRUE(host);
        host->SetString("IsAudio", "false");
    }
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Reset looks for it.
    std::ofstream(dir / "switches.json") << "{\"IsAudio\": \"false\"}\n";
    const std::string said = DataFolder::Reset(dir.string());
    EXPECT_NE(said.find("ringpour.db.old-1"), std::string::npos) << said;
    EXPECT_NE(said.find("switches.json.old-1"), std::string::npos) << said;
    EXPECT_NE(said.find("host.db.old-1"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(dir / "host.db"));
    EXPECT_FALSE(fs::exists(dir / "switches.json"));
    {
        // Opening the store makes a new ringpour.db, which gives the second Reset below something
        // to move. With old-1 already taken, that one becomes old-2.
        auto fresh = platform::SqliteStore::Open(DataFolder::StorePath(dir.string()), log);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->GetInt("Level"), 0) << "a fresh store";
        auto old = platform::SqliteStore::Open((dir / "ringpour.db.old-1").string(), log);
        ASSERT_TRUE(old);
        EXPECT_EQ(old->GetInt("Level"), 9) << "the old one kept";
    }
    // A second reset picks the next free names; nothing to move gives nothing to say.
    EXPECT_NE(DataFolder::Reset(dir.string()).find("ringpour.db.old-2"), std::string::npos);
    // The host store and the switch file were not made again after the first reset, so without
    // this file none of the three is left to move.
    fs::remove(dir / "ringpour.db");
    EXPECT_EQ(DataFolder::Reset(dir.string()), "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace platform::desktop
