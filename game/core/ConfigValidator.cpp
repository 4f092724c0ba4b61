#include "game/core/ConfigValidator.h"
namespace game {
ConfigCheck CheckConfigs(const std::string& a, const std::string& b, const std::vector<int>&) {
  ConfigCheck c{true, "", {}, {}};
  try { c.levels = nlohmann::json::parse(a).get<LevelData>(); c.layout = nlohmann::json::parse(b).get<Root>(); }
  catch (std::exception& e) { c.ok = false; c.error = e.what(); }
  return c;
}
}
