#pragma once
#include <cstdint>

#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Component;

GameObject* ResolveObject(uint32_t sceneId, ObjectHandle handle);
Component* ResolveComponent(uint32_t sceneId, ObjectHandle handle, uint64_t componentId);

// Dereferencing a reference that reads as none is a programmer error. Debug and sanitizer builds
// check every `*` and `->` and abort with a message naming the kind of reference; release builds
// skip the check (the dereference is then undefined, as for a null pointer).
#if !defined(NDEBUG) || defined(RINGPOUR_CHECKED_REFS)
inline constexpr bool kCheckedRefs = true;
#else
inline constexpr bool kCheckedRefs = false;
#endif
[[noreturn]] void AbortOnNoneDereference(const char* kind);

template <class P>
P* CheckedDereference(P* target, const char* kind) {
    if constexpr (kCheckedRefs) {
        if (!target) AbortOnNoneDereference(kind);
    }
    return target;
}

// A reference to a scene object that can outlive it: reads as none (null) once the object is
// destroyed, or once its scene is gone. Copyable, cheap, compared by identity.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: implicit on purpose, like assigning a reference
    ObjectRef(const GameObject& object) : ObjectRef(&object) {}

    GameObject* Get() const { return handle_ ? ResolveObject(sceneId_, handle_) : nullptr; }
    GameObject* operator->() const { return CheckedDereference(Get(), kKind); }
    GameObject& operator*() const { return *CheckedDereference(Get(), kKind); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    ObjectHandle handle() const { return handle_; }
    void Reset() { *this = ObjectRef(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.sceneId_ == b.sceneId_ && a.handle_ == b.handle_;
    }

private:
    static constexpr const char* kKind = "scene object reference (ObjectRef)";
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
    T* operator->() const { return CheckedDereference(Get(), kKind); }
    T& operator*() const { return *CheckedDereference(Get(), kKind); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.sceneId_ == b.sceneId_ && a.handle_ == b.handle_ && a.componentId_ == b.componentId_;
    }

private:
    static constexpr const char* kKind = "component reference (Ref)";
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
