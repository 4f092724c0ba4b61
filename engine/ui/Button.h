#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// A clickable element. A click reaches the button when it lands on a raycast target of the button's
// object or its descendants and no nearer handler takes it. A non-interactable button swallows the
// click without running its listeners.
class Button : public Component {
public:
    bool interactable = true;
    bool pressed = false;  // true while the pointer holds it down (for drawing)
    double lastClickTime = -1;  // scene time of the last click (for the press animation)

    int AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    // Runs every listener, in the order they were added (if interactable).
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
