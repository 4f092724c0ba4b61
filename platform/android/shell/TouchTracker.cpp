/*
 * Follows one finger at a time: active_ holds its id from an accepted Down to its Up, and events
 * of other fingers give nothing.
 */
#include "platform/android/shell/TouchTracker.h"

namespace platform::android {

std::optional<engine::PointerInput> TouchTracker::Finger(int64_t fingerId, Phase phase, glm::vec2 screen) {
    using Type = engine::PointerInput::Type;
    switch (phase) {
        case Phase::Down:
            if (active_) return std::nullopt;
            active_ = fingerId;
            return engine::PointerInput{Type::Press, screen};
        case Phase::Move:
            // With no finger held, active_ is empty and equals no id, so a stray Move is dropped
            // too.
            if (active_ != fingerId) return std::nullopt;
            return engine::PointerInput{Type::Move, screen};
        case Phase::Up:
            if (active_ != fingerId) return std::nullopt;
            active_.reset();
            return engine::PointerInput{Type::Release, screen};
    }
    return std::nullopt;
}

}  // namespace platform::android
