#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class PointerEventKind { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit, Drag, BeginDrag, EndDrag };

// What a pointer listener receives.
struct PointerEventData {
    glm::vec2 screenPosition{0};  // virtual screen pixels, origin top left
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};
};

// Per-object pointer listeners: a list of entries, each an event kind with its listeners.
class EventTrigger : public Component {
public:
    using Listener = std::function<void(const PointerEventData&)>;
    struct Entry {
        PointerEventKind eventID;
        std::vector<Listener> callback;
    };
    std::vector<Entry> triggers;

    bool Handles(PointerEventKind kind) const;
    // Runs the listeners of every entry of that kind, in order.
    void Invoke(PointerEventKind kind, const PointerEventData& data);
};

}  // namespace engine
