#include "engine/scene/Component.h"

#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

bool Component::isActiveAndEnabled() const { return object_ && enabledCalled_ && object_->activeInHierarchy(); }

void Component::StartCoroutine(Routine routine) { scene().coroutines().Start(id_, std::move(routine)); }

void Component::StopAllCoroutines() { scene().coroutines().StopAll(id_); }

void Component::RegisterHostMethod(const std::string& method, std::function<void(const std::string&)> handler) {
    hostMethods_[method] = std::move(handler);
}

const std::function<void(const std::string&)>* Component::FindHostMethod(const std::string& method) const {
    auto it = hostMethods_.find(method);
    return it == hostMethods_.end() ? nullptr : &it->second;
}

}  // namespace engine
