/*
 * Forwards a component's requests to its object and scene, with id_ naming the owner of its
 * coroutines. Calls that go through object_ need it set first; only isActiveAndEnabled tests it
 * for null.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

bool Component::isActiveAndEnabled() const { return object_ && enabledCalled_ && object_->activeInHierarchy(); }

void Component::StartCoroutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        // Nothing would end it: its owner's deactivation or destruction has already happened.
        scene().log().Error("StartCoroutine refused: \"" + object_->name() + "\" is inactive or destroyed");
        return;
    }
    scene().coroutines().Start(id_, std::move(routine));
}

void Component::StopAllCoroutines() { scene().coroutines().StopAll(id_); }

void Component::RegisterHostMethod(const std::string& method, std::function<void(const std::string&)> handler) {
    // Registering a name again replaces its handler.
    hostMethods_[method] = std::move(handler);
}

const std::function<void(const std::string&)>* Component::FindHostMethod(const std::string& method) const {
    auto it = hostMethods_.find(method);
    // Entries of a std::map do not move, so the pointer survives later registrations of other
    // names.
    return it == hostMethods_.end() ? nullptr : &it->second;
}

}  // namespace engine
