#pragma once
#include <string>

namespace platform::desktop {

// Where the player's data lives: --data-dir if given, else $XDG_DATA_HOME/ringpour, else
// ~/.local/share/ringpour. Holds the store (ringpour.db), the host's store of switches (host.db) and
// its analytics, and the log file.
class DataFolder {
public:
    static std::string Resolve(const std::string& given);
    // Starts over: the store and the host's switches are moved aside under new names (never
    // deleted). Returns a line saying what was moved, or "" when there was nothing.
    static std::string Reset(const std::string& folder);

    static std::string StorePath(const std::string& folder);
    // The desktop host's own store (its switches), apart from the game's as on a phone.
    static std::string HostStorePath(const std::string& folder);
    static std::string LogPath(const std::string& folder);
};

}  // namespace platform::desktop
