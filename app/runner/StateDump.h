#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class GameObject;
class KeyValueStore;
}  // namespace engine

namespace app {
class AppCore;
}

namespace runner {

// The "state" member of a dump event: progress, both boards, selection, store and shop.
nlohmann::ordered_json DumpState(engine::Scene* scene, engine::KeyValueStore& store);
// The same for the game a core runs (none while it is not running), for shells that see only the core.
nlohmann::ordered_json DumpState(app::AppCore& core, engine::KeyValueStore& store);
// The shop entries of the catalogue, in catalogue order.
nlohmann::ordered_json DumpShop(engine::Scene* scene);
// The members of an inspect event for one object.
nlohmann::ordered_json InspectObject(engine::GameObject& object);
// Every key present in the store with its value.
nlohmann::ordered_json DumpStore(engine::KeyValueStore& store);

}  // namespace runner
