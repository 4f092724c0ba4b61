#pragma once
#include <string>
#include <vector>
#include "game/core/LevelData.h"
#include "game/core/LayoutData.h"
namespace game {
struct ConfigCheck { bool ok; std::string error; LevelData levels; Root layout; };
ConfigCheck CheckConfigs(const std::string&, const std::string&, const std::vector<int>&);
}
