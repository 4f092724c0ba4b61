#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// A full-screen dim layer for a panel that grows from nothing: instead of growing with the panel
// as a hard-edged box, it stays screen-sized and fades in as the panel grows (its opacity follows
// the panel's scale), and takes taps only while the panel shows.
class ScaleFade : public engine::Component {
public:
    engine::ObjectRef panel;
    glm::vec4 color{0, 0, 0, 0.5f};  // at full size

    void Update() override;
};

}  // namespace game
