#pragma once
#include <optional>
#include <string>

#include "game/core/LayoutData.h"
#include "game/core/LevelData.h"

namespace leveltool {

// Reading and writing the two configuration files. The JSON is written one level (or one layout
// entry) per line, so the files read and diff well.
class ConfigFiles {
public:
    static std::optional<std::string> Read(const std::string& path);
    static bool Write(const std::string& path, const std::string& text);

    static std::string LevelText(const game::LevelData& levels);
    static std::string LayoutText(const game::Root& layout);
};

}  // namespace leveltool
