/*
 * Looks up and runs an object's pointer listeners by event kind.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

bool EventTrigger::Handles(PointerEventKind kind) const {
    for (const auto& e : triggers)
        if (e.eventID == kind && !e.callback.empty()) return true;
    return false;
}

void EventTrigger::Invoke(PointerEventKind kind, const PointerEventData& data) {
    // Gathered into a copy first, so a listener may change `triggers` while the rest still run.
    std::vector<Listener> toRun;
    for (const auto& e : triggers)
        if (e.eventID == kind) toRun.insert(toRun.end(), e.callback.begin(), e.callback.end());
    for (const auto& l : toRun) l(data);
}

}  // namespace engine
