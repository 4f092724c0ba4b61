#pragma once
#include <string>

namespace platform {

// Finds the folder of the game's shipped files at run time; nothing about it is compiled in.
class AssetFolder {
public:
    // In this order: `given` (a --assets DIR), else the environment's RINGPOUR_ASSETS, else an
    // "assets" folder next to the executable, else the nearest "assets" folder holding `marker` in a
    // folder above the executable (a build run in place, inside the source tree). "" when none is
    // found; a given or configured folder is taken as it is.
    static std::string Find(const std::string& given, const std::string& executable, const std::string& marker);
    // The running program's own file, or `argv0` where the system cannot say.
    static std::string Executable(const char* argv0);
};

}  // namespace platform
