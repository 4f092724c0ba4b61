#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

// A scene object: a name, one parent, ordered children (sibling index 0 first), a local transform and
// an own active flag, plus its components. Objects are created and destroyed through the Scene; keep
// an ObjectRef (never a raw pointer) to one that may outlive the current call.
class GameObject {
public:
    GameObject(Scene& scene, ObjectHandle handle, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return *scene_; }
    ObjectHandle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool isDestroyed() const { return destroyed_; }

    // --- hierarchy ---
    // Links to destroyed objects read as none, so from OnDestroy (children run first) the parent and
    // children of a destroyed object read as absent.
    GameObject* parent() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Moves this object under `newParent` (null: a root) as its last child. With worldPositionStays
    // the world position, rotation and (as far as possible) scale are kept; otherwise the local ones.
    // A destroyed object stays where it is; an object moved under a destroyed parent is destroyed.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path "a/b/c" of names below this object. Null when absent.
    GameObject* Find(std::string_view path) const;
    // "root/child/grandchild".
    std::string Path() const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // --- transform ---
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    glm::mat4 localToWorld() const;
    glm::vec3 position() const;  // world
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;  // world
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object's or the first found in its descendants (depth first), active or not.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (int i = 0; i < childCount(); ++i)
            if (const GameObject* child = GetChild(i))
                if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* FindComponentById(uint64_t id) const;

private:
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> component);
    // The list holding this object (its parent's children or the scene's roots); null once destroyed.
    std::vector<ObjectHandle>* SiblingList() const;

    Scene* scene_;
    ObjectHandle handle_;
    std::string name_;
    ObjectHandle parent_{};
    std::vector<ObjectHandle> children_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
