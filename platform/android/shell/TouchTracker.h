#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/EventSystem.h"

namespace platform::android {

// Turns multi-touch finger events into the game's one pointer. The finger that touches first drives
// the pointer until it lifts; other fingers down meanwhile are ignored (their moves and lifts too),
// so a second finger cannot lift, drop or drag what the first one holds. A cancelled gesture (SDL
// reports it as the lift of every finger) ends the press.
class TouchTracker {
public:
    enum class Phase { Down, Move, Up };

    // `screen`: the finger's point in the game's virtual screen. Nothing when the event is ignored.
    std::optional<engine::PointerInput> Finger(int64_t fingerId, Phase phase, glm::vec2 screen);
    bool pressed() const { return active_.has_value(); }

private:
    std::optional<int64_t> active_;
};

}  // namespace platform::android
