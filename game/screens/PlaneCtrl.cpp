/*
 * Chooses which background planes are active for the number passed to JudgePlane: 6 shows the
 * middle plane, 7 the outer pair.
 */
#include "game/screens/PlaneCtrl.h"

#include "engine/scene/GameObject.h"

namespace game {

namespace {
constexpr int kTwoPlanesFrom = 7;

void SetActive(const engine::ObjectRef& ref, bool active) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}
}  // namespace

engine::Ref<PlaneCtrl> PlaneCtrl::instance;

void PlaneCtrl::Awake() { instance = this; }

void PlaneCtrl::OnDestroy() {
    // Only the registered object clears the reference, so a newer one stays reachable.
    if (instance.Get() == this) instance.Reset();
}

void PlaneCtrl::JudgePlane(int i) {
    if (i >= kTwoPlanesFrom) {
        SetActive(planeUp, true);
        SetActive(planeDown, true);
        SetActive(planeMid, false);
    } else {
        SetActive(planeMid, true);
    }
}

}  // namespace game
