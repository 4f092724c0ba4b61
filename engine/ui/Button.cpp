#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

int Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
    return ListenerCount() - 1;
}

void Button::Click() {
    if (!interactable) return;
    lastClickTime = scene().time();
    // A listener may add listeners or destroy the button: run a copy.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l();
}

}  // namespace engine
