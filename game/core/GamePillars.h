#pragma once
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/EventTrigger.h"

namespace game {

// One pillar of the board: capacity, optional target, its rings (the children of its ring holder,
// top ring first), target markers painted in the skin colour, a check icon while satisfied, and the
// two-tap gesture (lift, drop back, move) that starts on a tap.
class GamePillars : public engine::Component {
public:
    static constexpr float kRingStep = 0.35f;  // height of one ring slot
    static constexpr float kLift = 2.0f;       // how high a tap lifts the rings

    // --- fields, in declared order ---
    int height = 0;
    int pillarsCount = 0;
    int resultPillars = 0;  // target ring count; 0: no target
    int maxPillars = 0;     // capacity
    engine::ObjectRef childParent;           // the ring holder
    std::vector<engine::ObjectRef> childList; // rings, top first
    bool isMove = false;    // rings lifted
    bool isResult = false;  // satisfied
    bool isStaet = true;    // accepts taps
    bool isUp = true;
    engine::ObjectRef okIcon;
    engine::MaterialPtr tolerantMat;
    engine::MaterialPtr changerMat;
    engine::MaterialPtr donutsMat;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;

    void Start() override;

    void SetValue(int target, int circle, int tall);
    int GetChildCounts() const;
    void GetReset();
    engine::Routine LoadColor();
    void ChangeColors();
    void InitDate();
    void ChangePillarsMat(const engine::MaterialPtr& material);

    void OnClickEvent(const engine::PointerEventData& data);
    engine::Routine LoadInteraction();

    // Rings on the ring holder right now.
    int RingCount() const;

private:
    void Lift();
    void DropBack();
};

}  // namespace game
