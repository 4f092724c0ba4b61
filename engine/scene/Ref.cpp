/*
 * Turns the ids stored in a reference back into pointers on each use, step by step from scene to
 * object to component, giving null as soon as one step fails.
 */
#include "engine/scene/Ref.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject* ResolveObject(uint32_t sceneId, ObjectHandle handle) {
    Scene* scene = Scene::FromId(sceneId);
    return scene ? scene->Resolve(handle) : nullptr;
}

Component* ResolveComponent(uint32_t sceneId, ObjectHandle handle, uint64_t componentId) {
    GameObject* object = ResolveObject(sceneId, handle);
    return object ? object->FindComponentById(componentId) : nullptr;
}

ObjectRef::ObjectRef(const GameObject* object) {
    // A destroyed object leaves the reference empty, like null.
    if (!object || object->isDestroyed()) return;
    sceneId_ = object->scene().id();
    handle_ = object->handle();
}

}  // namespace engine
