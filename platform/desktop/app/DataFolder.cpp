/*
 * Works out which folder holds the player's data, from the given path or the environment, and
 * builds the paths of the files kept in it. Starting over renames those files, so it has to run
 * before the store is opened. Nothing here creates the folder; the caller does that after
 * resolving it.
 */
#include "platform/desktop/app/DataFolder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/store/SqliteStore.h"

namespace platform::desktop {

namespace fs = std::filesystem;

std::string DataFolder::Resolve(const std::string& given) {
    if (!given.empty()) return given;
    // A relative XDG_DATA_HOME is ignored and HOME is used: /data gives /data/ringpour, while
    // plain "data" falls through.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "ringpour").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "ringpour").string();
}

std::string DataFolder::StorePath(const std::string& folder) { return (fs::path(folder) / "ringpour.db").string(); }
std::string DataFolder::HostStorePath(const std::string& folder) { return (fs::path(folder) / "host.db").string(); }
std::string DataFolder::LogPath(const std::string& folder) { return (fs::path(folder) / "ringpour.log").string(); }

std::string DataFolder::Reset(const std::string& folder) {
    std::string said;
    const std::string moved = platform::SqliteStore::MoveAside(StorePath(folder), "old");
    if (!moved.empty()) said = "the old store is kept as " + moved;
    if (const std::string host = platform::SqliteStore::MoveAside(HostStorePath(folder), "old"); !host.empty())
        said += (said.empty() ? "" : "; ") + std::string("the host's old switches as ") + host;
    const fs::path switches = fs::path(folder) / "switches.json";
    std::error_code ec;
    if (fs::exists(switches, ec)) {
        // Takes the first free number: with .old-1 and .old-2 present the file becomes
        // switches.json.old-3. A failed rename leaves it in place and adds nothing to the returned
        // line.
        for (int n = 1;; ++n) {
            const fs::path aside = switches.string() + ".old-" + std::to_string(n);
            if (fs::exists(aside, ec)) continue;
            fs::rename(switches, aside, ec);
            if (!ec) said += (said.empty() ? "" : "; ") + std::string("the old switches as ") + aside.string();
            break;
        }
    }
    return said;
}

}  // namespace platform::desktop
