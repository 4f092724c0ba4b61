/*
 * Keeps an object's place in the scene tree and derives its world transform and activity from that
 * place. Parent and child links are handles resolved through the scene, so a link to a destroyed
 * object reads as null. World values are worked out up the parent chain on each call, because the
 * local fields are public and may change at any time. SetParent, SetActive and AttachComponent
 * change the object first and then tell the scene, which runs the component callbacks.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(Scene& scene, ObjectHandle handle, std::string name)
    : scene_(&scene), handle_(handle), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const { return parent_ ? scene_->Resolve(parent_) : nullptr; }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return scene_->Resolve(children_[static_cast<size_t>(index)]);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// Null also when parent_ is set but that parent is destroyed, as for an object that CreateObject
// makes under one; Destroy then has nothing to unlink.
std::vector<ObjectHandle>* GameObject::SiblingList() const {
    if (destroyed_) return nullptr;
    if (!parent_) return &scene_->roots_;
    GameObject* p = parent();
    return p ? &p->children_ : nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    std::vector<ObjectHandle>* oldList = SiblingList();
    // A move under itself or a descendant would close a loop, and walks up the parent chain would
    // never end.
    if (!oldList || newParent == this || (newParent && newParent->IsDescendantOf(*this))) return;
    if (newParent && newParent->destroyed_) {
        // It would have gone with that parent, had it been moved a moment before the parent's end.
        scene_->Destroy(this);
        return;
    }
    // Read before the links change, since all four values depend on the old parent chain.
    const bool wasActive = activeInHierarchy();
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    oldList->erase(std::remove(oldList->begin(), oldList->end(), handle_), oldList->end());
    parent_ = newParent ? newParent->handle_ : ObjectHandle{};
    auto& newList = newParent ? newParent->children_ : scene_->roots_;
    newList.push_back(handle_);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local
        // 0.5.
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        localScale = worldScale / parentScale;
    }
    // Comes last because it may run Awake or OnDisable, which then see the final place and
    // transform.
    scene_->OnParentChanged(*this, wasActive);
}

int GameObject::GetSiblingIndex() const {
    const std::vector<ObjectHandle>* list = SiblingList();
    if (!list) return -1;
    auto it = std::find(list->begin(), list->end(), handle_);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<ObjectHandle>* list = SiblingList();
    if (!list) return;
    // Removed before clamping, so the index counts among the other siblings: in A, B, C, moving A
    // to 1 gives B, A, C, and moving it to 9 clamps to 2 and gives B, C, A.
    list->erase(std::remove(list->begin(), list->end(), handle_), list->end());
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, handle_);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes the first child of each name and never goes back: if the first "a" has no "b", "a/b" is
// null even when a second "a" has one. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (int i = 0; i < current->childCount() && !next; ++i)
            if (const GameObject* child = current->GetChild(i); child && child->name() == part) next = child;
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

void GameObject::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }
glm::vec3 GameObject::localEulerAngles() const { return QuatToEuler(localRotation); }

glm::mat4 GameObject::localToWorld() const {
    const glm::mat4 local = ComposeTRS(localPosition, localRotation, localScale);
    const GameObject* p = parent();
    return p ? p->localToWorld() * local : local;
}

glm::vec3 GameObject::position() const {
    const GameObject* p = parent();
    return p ? glm::vec3(p->localToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void GameObject::SetPosition(const glm::vec3& world) {
    const GameObject* p = parent();
    localPosition = p ? glm::vec3(glm::inverse(p->localToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat GameObject::rotation() const {
    const GameObject* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void GameObject::SetRotation(const glm::quat& world) {
    const GameObject* p = parent();
    // Undoes the parent's turn: about one axis, world 120 degrees under a parent at 90 gives local
    // 30.
    localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

glm::vec3 GameObject::lossyScale() const {
    const GameObject* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

bool GameObject::activeInHierarchy() const {
    if (destroyed_) return false;
    for (const GameObject* o = this; o; o = o->parent())
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    scene_->OnActiveChanged(*this, was);
}

Component* GameObject::FindComponentById(uint64_t id) const {
    for (const auto& c : components_)
        if (c->componentId() == id) return c.get();
    return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back links are set before the scene is told, since an active object's component gets
    // Awake and OnEnable inside that call.
    c.object_ = this;
    c.handle_ = handle_;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(*this, c);
}

}  // namespace engine
