#pragma once
#include <cstdint>

#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Component;

GameObject* ResolveObject(uint32_t sceneId, ObjectHandle handle);
Component* ResolveComponent(uint32_t sceneId, ObjectHandle handle, uint64_t componentId);

// A reference to a scene object that can outlive it: reads as none (null) once the object is
// destroyed, or once its scene is gone. Copyable, cheap, compared by identity.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, like assigning a reference
    ObjectRef(const GameObject& object) : ObjectRef(&object) {}

    GameObject* Get() const { return handle_ ? ResolveObject(sceneId_, handle_) : nullptr; }
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    ObjectHandle handle() const { return handle_; }
    void Reset() { *this = ObjectRef(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.sceneId_ == b.sceneId_ && a.handle_ == b.handle_;
    }

private:
    uint32_t sceneId_ = 0;
    ObjectHandle handle_{};
};

// A reference to a component, with the same guarantee: none once the component's object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) { Assign(component); }  // NOLINT: implicit on purpose
    Ref(T& component) { Assign(&component); }  // NOLINT

    T* Get() const {
        if (!handle_) return nullptr;
        return static_cast<T*>(ResolveComponent(sceneId_, handle_, componentId_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.sceneId_ == b.sceneId_ && a.handle_ == b.handle_ && a.componentId_ == b.componentId_;
    }

private:
    void Assign(T* component);
    uint32_t sceneId_ = 0;
    ObjectHandle handle_{};
    uint64_t componentId_ = 0;
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {
template <class T>
void Ref<T>::Assign(T* component) {
    if (!component) return;
    const Component* c = component;
    sceneId_ = c->sceneId();
    handle_ = c->objectHandle();
    componentId_ = c->componentId();
}
}  // namespace engine
