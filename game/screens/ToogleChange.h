#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// An animated on/off switch: the knob ("Checkmark") slides between two positions, then the
// background ("Background") shows the new position and that position's actions run.
class ToogleChange : public engine::Component {
public:
    static constexpr float kOnX = -56;
    static constexpr float kOffX = 43;
    static constexpr float kSlideSeconds = 0.2f;

    // --- fields, in declared order ---
    std::vector<std::function<void()>> openAction;    // run when the switch has turned on
    std::vector<std::function<void()>> closerAction;  // run when the switch has turned off
    std::array<engine::SpritePtr, 2> sprites;         // background when on, when off
    bool isClick = false;  // true: the next change turns the switch on
    engine::Ref<engine::Image> Background;
    engine::ObjectRef Checkmark;

    void Awake() override;
    void Start() override;

    // Slides the knob the way isClick says and points isClick the other way at once.
    void ChangeState();

private:
    // Finds "Background" and "Checkmark"; safe to call before this switch's first frame.
    void FindParts();
    void Finish(bool turnedOn);
};

}  // namespace game
