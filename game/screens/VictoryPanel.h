#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The victory screen.
class VictoryPanel : public engine::Component {
public:
    engine::Ref<engine::Image> ScheduleImg;  // the skin progress bar
};

}  // namespace game
