/*
 * Builds small folder trees in temporary directories and checks two lookups against them. One
 * reads files by a path relative to a root folder and refuses whatever lies outside it. The other
 * picks the asset folder: an explicitly given one comes first, then the environment variable, then
 * a search from the executable's folder upwards for an "assets" folder that holds a marker file.
 */
#include "platform/files/FolderFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/AssetFolder.h"
#include "tests/engine/core/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since a file stream does not create them. Binary mode keeps
// the bytes unchanged, and the temporary stream closes at the end of the statement, so the file is
// complete when a test reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(FolderFiles, ReadsFilesInsideTheFolderAndNothingOutsideIt) {
    engine::testutil::TempDir dir;
    Write(dir.path() / "assets" / "levels.json", "{\"levels\":[]}");
    // The length is given because the text starts with a zero byte; without it the string would
    // end before its first character.
    Write(dir.path() / "assets" / "fonts" / "a.ttf", std::string("\0\x01\xff", 3));
    // This file really exists, so a null result for it shows a refusal and not just a missing
    // file.
    Write(dir.path() / "secret.txt", "outside");
    const platform::FolderFiles files((dir.path() / "assets").string());

    struct Case {
        std::string path;
        std::optional<std::string> bytes;
    };
    // The refused paths leave the root in different ways: straight up, up through an existing
    // subfolder, and by an absolute path, which would replace the root if simply joined to it.
    const Case cases[] = {
        {"levels.json", "{\"levels\":[]}"},
        {"fonts/a.ttf", std::string("\0\x01\xff", 3)},  // bytes as they are
        {"missing.json", std::nullopt},
        {"fonts", std::nullopt},  // a folder is no file
        {"../secret.txt", std::nullopt},
        {"fonts/../../secret.txt", std::nullopt},
        {(dir.path() / "secret.txt").string(), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(files.Read(c.path), c.bytes);
    }
    EXPECT_EQ(files.PathOf("../secret.txt"), "");
    EXPECT_EQ(fs::path(files.PathOf("fonts/a.ttf")), dir.path() / "assets" / "fonts" / "a.ttf");
}

// Runs `body` with RINGPOUR_ASSETS set to `value` (unset when null), restoring it afterwards.
template <class Body>
void WithAssetsVariable(const char* value, Body body) {
    const char* old = std::getenv("RINGPOUR_ASSETS");
    // Copied into a string before the variable is changed, because setenv and unsetenv may
    // invalidate the pointer from getenv.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    if (value) setenv("RINGPOUR_ASSETS", value, 1);
    else unsetenv("RINGPOUR_ASSETS");
    body();
    if (saved) setenv("RINGPOUR_ASSETS", saved->c_str(), 1);
    else unsetenv("RINGPOUR_ASSETS");
}

TEST(AssetFolder, FoundAtRunTimeBesideOrAboveTheExecutable) {
    engine::testutil::TempDir dir;
    const fs::path root = dir.path();
    Write(root / "installed" / "ringpour", "");
    Write(root / "installed" / "assets" / "levels.json", "{}");
    Write(root / "tree" / "assets" / "levels.json", "{}");
    // Here the right folder is three levels above the executable's own: app, default, build, tree.
    // The search passes default/assets on the way, which lacks levels.json and must be skipped.
    Write(root / "tree" / "build" / "default" / "app" / "ringpour", "");
    Write(root / "tree" / "build" / "default" / "assets" / "other.json", "{}");  // no marker: not it
    Write(root / "bare" / "ringpour", "");

    // Unset, so a value in the tester's own environment cannot decide these cases.
    WithAssetsVariable(nullptr, [&] {
        struct Case {
            const char* name;
            std::string given;
            fs::path executable;
            std::string found;
        };
        // The given folder is returned as it stands; the test creates nothing at that path.
        const Case cases[] = {
            {"beside the executable", "", root / "installed" / "ringpour", (root / "installed" / "assets").string()},
            {"a build run in place", "", root / "tree" / "build" / "default" / "app" / "ringpour",
             (root / "tree" / "assets").string()},
            {"nowhere", "", root / "bare" / "ringpour", ""},
            {"given wins", "/somewhere/else", root / "installed" / "ringpour", "/somewhere/else"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(platform::AssetFolder::Find(c.given, c.executable.string(), "levels.json"), c.found);
        }
    });
    // The executable used here has a valid folder beside it, so this also shows that the variable
    // is preferred to the search.
    WithAssetsVariable("/from/the/environment", [&] {
        EXPECT_EQ(platform::AssetFolder::Find("", (root / "installed" / "ringpour").string(), "levels.json"),
                  "/from/the/environment");
        EXPECT_EQ(platform::AssetFolder::Find("/given", "", "levels.json"), "/given");
    });
}

}  // namespace
