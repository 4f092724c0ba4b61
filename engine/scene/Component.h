#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Scene;
class Routine;

// Base of every scene component.
//
// Lifecycle, in this order (the engine calls the hooks; components never call their own):
//  - Awake: once, when the component's object is first active in the hierarchy (at once when the
//    component is added to an active object; for a template, after the whole copy is built).
//  - OnEnable / OnDisable: at every activation / deactivation of the object in the hierarchy.
//  - Start: once, on the first frame after creation, before that frame's Updates. Starts of one frame
//    run by ExecutionOrder() (lower first), then by creation order.
//  - Update: every frame while active, after Start.
//  - OnDestroy: when the object is destroyed (children's components first).
// Deactivating or destroying the object ends every timed sequence the component started.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    ObjectHandle objectHandle() const { return handle_; }
    uint32_t sceneId() const { return sceneId_; }
    uint64_t componentId() const { return id_; }
    // True when the object is active in the hierarchy and not destroyed.
    bool isActiveAndEnabled() const;

    // Starts a timed sequence owned by this component. Its first step runs inside this call. Refused,
    // with one error line and the sequence never run, while the object is inactive or destroyed
    // (e.g. from OnDisable or OnDestroy), since nothing would end it then.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Lets the host invoke `method` with one text on this component's object.
    void RegisterHostMethod(const std::string& method, std::function<void(const std::string&)> handler);
    const std::function<void(const std::string&)>* FindHostMethod(const std::string& method) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // Components without an Update of their own cost nothing per frame: the first call of this
    // default marks the component, and the scene stops calling it. (So an override must not call it.)
    virtual void Update() { noUpdate_ = true; }
    virtual void OnDestroy() {}
    // Lower runs first among the first-frame hooks of one frame.
    virtual int ExecutionOrder() const { return 0; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;  // the owning object; outlives the component
    ObjectHandle handle_{};
    uint32_t sceneId_ = 0;
    uint64_t id_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;
    bool noUpdate_ = false;
    bool inUpdaters_ = false;  // on the scene's list of components to update
    std::map<std::string, std::function<void(const std::string&)>> hostMethods_;
};

}  // namespace engine
