#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Switches the background between one middle plane and an upper plus a lower plane.
class PlaneCtrl : public engine::Component {
public:
    static engine::Ref<PlaneCtrl> instance;

    engine::ObjectRef planeUp;
    engine::ObjectRef planeMid;
    engine::ObjectRef planeDown;

    void Awake() override;
    void OnDestroy() override;

    // 7 or more: the upper and lower planes, the middle one hidden. Less: the middle plane shown,
    // the other two left as they are.
    void JudgePlane(int i);
};

}  // namespace game
