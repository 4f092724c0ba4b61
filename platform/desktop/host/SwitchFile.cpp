/*
 * Loads the text values of a JSON object into a map, leaving out values of other types.
 */
#include "platform/desktop/host/SwitchFile.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace platform::desktop {

std::map<std::string, std::string> SwitchFile::Read(const std::string& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    if (!in) return values;
    // With exceptions off, malformed JSON gives a discarded value, which the object check below
    // turns into an empty map.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return values;
    for (const auto& [key, value] : json.items())
        if (value.is_string()) values[key] = value.get<std::string>();
    return values;
}

}  // namespace platform::desktop
