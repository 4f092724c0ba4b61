#include "app/runner/StateDump.h"

#include "engine/scene/Scene.h"

namespace runner {

nlohmann::ordered_json DumpShop(engine::Scene*) { return nlohmann::ordered_json::array(); }

}  // namespace runner
