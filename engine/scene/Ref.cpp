/*
 * Turns the scene id and handle kept in a reference back into a pointer at each use, looking up
 * the scene first, so a vanished scene gives null before any object is asked for.
 */
#include "engine/scene/Ref.h"

#include <cstdio>
#include <cstdlib>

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

void AbortOnNoneDereference(const char* kind) {
    std::fprintf(stderr,
                 "engine: dereferenced a %s that reads as none (its object was destroyed, its scene "
                 "is gone, or it was never set)\n",
                 kind);
    std::fflush(stderr);
    std::abort();
}

ObjectRef::ObjectRef(const GameObject* object) {
    // A null or already destroyed object leaves both fields zero, so the reference equals a
    // default one.
    if (!object || object->isDestroyed()) return;
    sceneId_ = object->scene().id();
    handle_ = object->handle();
}

}  // namespace engine
