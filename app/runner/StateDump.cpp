/*
 * Turns the live game into ordered JSON for dump and inspect events. A state dump starts from the
 * scene, reads progress, both boards and the current selection through the game manager singleton,
 * then adds the store and the shop. Without a scene or a manager the same keys are still written
 * with zero, empty or null values, so a reader can rely on the shape. Engine references are
 * resolved at the moment of the dump, and one that no longer resolves is left out or becomes null.
 */
#include "app/runner/StateDump.h"

#include "app/core/AppCore.h"

#include <variant>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"

namespace runner {

namespace {
nlohmann::ordered_json Vec(const glm::vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// A reference that no longer resolves adds no entry, so the array can be shorter than the list. A
// pillar without a check icon reports "check" as false, because the null test comes before
// activeSelf.
nlohmann::ordered_json Board(const std::vector<engine::Ref<game::GamePillars>>& pillars) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& ref : pillars) {
        const game::GamePillars* p = ref.Get();
        if (!p) continue;
        const engine::GameObject* check = p->okIcon.Get();
        out.push_back({{"capacity", p->maxPillars},
                       {"target", p->resultPillars},
                       {"rings", p->RingCount()},
                       {"satisfied", p->isResult},
                       {"check", check && check->activeSelf()},
                       {"accepting", p->isStaet},
                       {"lifted", p->isMove}});
    }
    return out;
}

// Gives the position in the list of the pillar whose game object is the referenced one, or null
// when nothing is referenced or no pillar matches. Dead entries still advance the index: with the
// first of three pillars gone, the third still yields 2.
nlohmann::ordered_json IndexOf(const std::vector<engine::Ref<game::GamePillars>>& pillars, const engine::ObjectRef& ref) {
    const engine::GameObject* o = ref.Get();
    if (!o) return nullptr;
    int index = 0;
    for (const auto& p : pillars) {
        if (p.Get() && &p->gameObject() == o) return index;
        ++index;
    }
    return nullptr;
}
}  // namespace

nlohmann::ordered_json DumpStore(engine::KeyValueStore& store) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // The visitor writes each stored value under its own JSON type. The key is captured through an
    // initializer because a structured binding could not be captured directly before C++20.
    for (const auto& [key, value] : store.All())
        std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
    return out;
}

nlohmann::ordered_json DumpState(app::AppCore& core, engine::KeyValueStore& store) {
    // The session is only touched while the core runs; otherwise a null scene selects the default
    // values.
    return DumpState(core.running() ? &core.session().scene() : nullptr, store);
}

nlohmann::ordered_json DumpState(engine::Scene* scene, engine::KeyValueStore& store) {
    nlohmann::ordered_json state;
    // The singleton is consulted only when there is a scene, so a null scene gives the empty state
    // whatever the instance holds.
    const game::GameManager* gm = scene ? game::GameManager::instance.Get() : nullptr;
    state["level"] = gm ? gm->currentLevel : 0;
    state["gold"] = gm ? gm->goldValue : 0;
    state["selectedIndex"] = gm ? gm->selectedIndex : 0;
    state["defultChange"] = gm ? gm->defultChange : 0;
    state["board"] = gm ? Board(gm->pillarsList) : nlohmann::ordered_json::array();
    state["next"] = gm ? Board(gm->tempList) : nlohmann::ordered_json::array();
    state["selected"] = gm ? IndexOf(gm->pillarsList, gm->currentObj) : nullptr;
    state["destination"] = gm ? IndexOf(gm->pillarsList, gm->targetObj) : nullptr;
    state["store"] = DumpStore(store);
    state["shop"] = DumpShop(scene);
    return state;
}

// The text, sprite, fill, interactable and material keys exist only when the object has the
// matching component, so readers must test for them.
nlohmann::ordered_json InspectObject(engine::GameObject& o) {
    nlohmann::ordered_json out;
    out["name"] = o.name();
    out["path"] = o.Path();
    out["active"] = o.activeSelf();
    out["visible"] = o.activeInHierarchy();
    out["local"] = Vec(o.localPosition);
    out["world"] = Vec(o.position());
    out["scale"] = Vec(o.localScale);
    out["children"] = o.childCount();
    out["rotation"] = Vec(o.localEulerAngles());
    if (auto* text = o.GetComponent<engine::Text>()) out["text"] = text->text;
    if (auto* image = o.GetComponent<engine::Image>()) {
        // Both branches are wrapped in the JSON type because null and a string share no common
        // type for the conditional. An empty sprite name becomes null.
        out["sprite"] = image->sprite.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(image->sprite);
        out["fill"] = image->fillAmount();
    }
    if (auto* button = o.GetComponent<engine::Button>()) out["interactable"] = button->interactable;
    if (auto* renderer = o.GetComponent<engine::MeshRenderer>())
        out["material"] = renderer->sharedMaterial() ? renderer->sharedMaterial()->name : "";
    return out;
}

}  // namespace runner
