/*
 * Owns the scene's objects in numbered slots and drives their components through each frame.
 * Resolve turns a handle into a pointer only while the slot still holds the object of that
 * generation. Destroyed objects wait in destroyQueue_ until FreeDestroyed, so pointers held
 * further up the call stack stay valid until then. Component callbacks may create, hide or destroy
 * objects, so the activation, start and update passes work from copied lists of handles and ids
 * and resolve them again before each call. Tick fixes the order of the steps in a frame.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>

#include "engine/resources/Template.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
std::map<uint32_t, Scene*>& LiveScenes() {
    static std::map<uint32_t, Scene*> scenes;
    return scenes;
}
uint32_t NextSceneId() {
    static uint32_t next = 1;
    return next++;
}
// Compares names from the last one backwards, so a path may begin at any ancestor: for "b/c" the
// object must be named c and its parent b, whatever lies above b.
bool PathMatches(const GameObject& object, std::string_view path) {
    const GameObject* o = &object;
    while (true) {
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!o || o->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        o = o->parent();
    }
}
}  // namespace

Scene::Scene(SceneServices services)
    : id_(NextSceneId()), services_(services), coroutines_(*this), tweens_(*this),
      events_(std::make_unique<EventSystem>(*this)) {
    slots_.push_back({});  // slot 0 is never used, so a zero handle is none
    LiveScenes()[id_] = this;
}

Scene::~Scene() {
    // Clear comes first, so that references still find the scene by its id while OnDisable and
    // OnDestroy run.
    Clear();
    LiveScenes().erase(id_);
}

Scene* Scene::FromId(uint32_t id) {
    auto& scenes = LiveScenes();
    auto it = scenes.find(id);
    return it == scenes.end() ? nullptr : it->second;
}

ObjectHandle Scene::AllocateSlot() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    // The generation rises here and again in Destroy: a slot's first object has 1, its destruction
    // leaves 2 and the next object gets 3, so the old handle no longer resolves. Zero is skipped
    // on wraparound because it means none.
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    const ObjectHandle h = AllocateSlot();
    slots_[h.index].object = std::make_unique<GameObject>(*this, h, std::move(name));
    GameObject& object = *slots_[h.index].object;
    ++liveCount_;
    if (parent) {
        object.parent_ = parent->handle_;
        parent->children_.push_back(h);
        // Made under an object already destroyed (say, from its OnDestroy): it goes with its parent.
        if (parent->destroyed_) Destroy(&object);
    } else {
        roots_.push_back(h);
    }
    return object;
}

GameObject* Scene::Resolve(ObjectHandle h) const {
    if (h.IsNone() || h.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[h.index];
    // While Destroy runs its callbacks the generation still matches, but the slot is already
    // empty, so the object reads as null.
    if (slot.generation != h.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object.get();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (ObjectHandle h : roots_)
        if (GameObject* o = Resolve(h)) out.push_back(o);
    return out;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        // childCount() is read on each round, so children that visit appends to this object are
        // reached too.
        for (int i = 0; i < o.childCount(); ++i)
            if (GameObject* c = o.GetChild(i)) walk(*c);
    };
    for (GameObject* root : Roots()) walk(*root);
}

void Scene::ForEachShown(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // The own flag is enough here, as the walk has already passed the flags of the ancestors.
        if (!o.activeSelf()) return;
        visit(o);
        for (int i = 0; i < o.childCount(); ++i)
            if (GameObject* c = o.GetChild(i)) walk(*c);
    };
    for (GameObject* root : Roots()) walk(*root);
}

GameObject* Scene::FindActive(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (found || !o.activeSelf()) return;
        if (PathMatches(o, nameOrPath)) {
            found = &o;
            return;
        }
        for (int i = 0; i < o.childCount() && !found; ++i)
            if (GameObject* c = o.GetChild(i)) walk(*c);
    };
    for (GameObject* root : Roots()) walk(*root);
    return found;
}

GameObject& Scene::StagingArea() {
    if (GameObject* staging = Resolve(staging_)) return *staging;
    // An inactive object outside the root list and the object count: copies built under it stay
    // asleep and invisible to every walk over the scene until they are moved out.
    GameObject& staging = CreateObject("(staging)");
    std::erase(roots_, staging.handle_);
    --liveCount_;
    staging.activeSelf_ = false;
    staging_ = staging.handle_;
    return staging;
}

GameObject* Scene::Instantiate(const Template& tmpl, GameObject* parent) {
    GameObject& copy = tmpl.Build(*this, StagingArea());
    // Leaving the inactive staging area is what wakes the copy: if its new place is active, Awake
    // and OnEnable run inside SetParent, after Build has returned.
    copy.SetParent(parent, false);
    return &copy;
}

GameObject* Scene::Instantiate(const Template& tmpl, glm::vec3 worldPosition, glm::quat worldRotation) {
    GameObject& copy = tmpl.Build(*this, StagingArea());
    // Set before the move so that Awake sees them; for a root, local and world values are the
    // same.
    copy.localPosition = worldPosition;
    copy.localRotation = worldRotation;
    copy.SetParent(nullptr, false);
    return &copy;
}

// Lists a parent before its descendants: A with children B and C, and D under B, gives A, B, D, C,
// which Destroy walks backwards as C, D, B, A.
void Scene::CollectSubtree(GameObject& root, std::vector<ObjectHandle>& out) const {
    out.push_back(root.handle_);
    for (ObjectHandle h : root.children_)
        if (GameObject* c = Resolve(h)) CollectSubtree(*c, out);
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<ObjectHandle> subtree;
    CollectSubtree(*object, subtree);
    // Pointers and the sibling list are fetched before the marking below, after which Resolve and
    // SiblingList return null for these objects.
    std::vector<GameObject*> objects;
    for (ObjectHandle h : subtree) objects.push_back(Resolve(h));

    if (std::vector<ObjectHandle>* list = object->SiblingList())
        list->erase(std::remove(list->begin(), list->end(), object->handle_), list->end());
    // The whole subtree is marked before the first callback, so a nested Destroy on a part of it
    // returns at once. Moving ownership to the queue leaves the pointers in objects valid.
    for (GameObject* o : objects) {
        o->destroyed_ = true;
        if (o->handle_ != staging_) --liveCount_;
        destroyQueue_.push_back(std::move(slots_[o->handle_.index].object));
    }
    // Children first: reverse of the depth-first order.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* o = *it;
        tweens_.KillTarget(*o);
        // Goes by index, since OnDisable or OnDestroy may add a component and reallocate
        // components_.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            coroutines_.StopAll(c.id_);
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
            if (c.awoken_) c.OnDestroy();
        }
    }
    // Slots are released only after the callbacks, so an object created in OnDestroy cannot take
    // the slot of one still being torn down.
    for (GameObject* o : objects) {
        Slot& slot = slots_[o->handle_.index];
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(o->handle_.index);
    }
}

void Scene::OnComponentAttached(GameObject& object, Component& c) {
    c.id_ = nextComponentId_++;
    c.sceneId_ = id_;
    components_.push_back({object.handle_, c.id_});
    if (object.activeInHierarchy()) ActivateComponent(c);
}

void Scene::ActivateComponent(Component& c) {
    GameObject& object = *c.object_;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have hidden or destroyed the object, or switched it off and on so that a nested
    // call has already enabled this component.
    if (object.destroyed_ || !object.activeInHierarchy() || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    AddUpdater(c);
    c.OnEnable();
    // startQueued_ stops a component that is hidden and shown again before its Start from being
    // queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.push_back({object.handle_, c.id_});
    }
}

// Children switched off by their own flag are left out with all below them, since a change at the
// root does not alter their state. The root is taken whatever its flag, which SetActive(false) has
// already cleared when Deactivate comes here.
std::vector<ObjectHandle> Scene::SelfActiveSubtree(GameObject& root) const {
    std::vector<ObjectHandle> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        subtree.push_back(o.handle_);
        for (ObjectHandle h : o.children_)
            if (GameObject* c = Resolve(h); c && c->activeSelf_) collect(*c);
    };
    collect(root);
    return subtree;
}

std::vector<uint64_t> Scene::ComponentIds(const GameObject& object) {
    std::vector<uint64_t> ids;
    for (const auto& c : object.components_) ids.push_back(c->id_);
    return ids;
}

void Scene::Activate(GameObject& root) {
    for (ObjectHandle h : SelfActiveSubtree(root)) {
        GameObject* o = Resolve(h);
        if (!o || !o->activeInHierarchy()) continue;
        // A component added by a callback is missing from these ids, but OnComponentAttached has
        // already dealt with it.
        for (uint64_t id : ComponentIds(*o))
            if (Component* c = o->FindComponentById(id); c && !c->enabledCalled_ && o->activeInHierarchy())
                ActivateComponent(*c);
    }
}

void Scene::Deactivate(GameObject& root) {
    for (ObjectHandle h : SelfActiveSubtree(root)) {
        GameObject* o = Resolve(h);
        if (!o || o->activeInHierarchy()) continue;
        for (uint64_t id : ComponentIds(*o)) {
            Component* c = o->FindComponentById(id);
            if (!c) continue;
            // Also a component whose own Awake deactivated the object before its OnEnable came.
            coroutines_.StopAll(c->id_);
            if (!c->enabledCalled_) continue;
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

void Scene::OnActiveChanged(GameObject& object, bool was) {
    const bool now = object.activeInHierarchy();
    // Switching on a child of an inactive parent leaves it inactive before and after, so no
    // callback runs.
    if (was == now) return;
    if (now) Activate(object);
    else Deactivate(object);
}

void Scene::OnParentChanged(GameObject& object, bool was) { OnActiveChanged(object, was); }

void Scene::DispatchHostCallbacks() {
    if (!services_.hostCallbacks) return;
    for (const HostCallback& cb : services_.hostCallbacks->TakeAll()) {
        GameObject* target = nullptr;
        ForEachShown([&](GameObject& o) {
            if (!target && o.name() == cb.objectName) target = &o;
        });
        if (!target) {
            log().Error("Host callback " + cb.method + " dropped: no active object named \"" + cb.objectName + "\"");
            continue;
        }
        // Handlers are copied before the first call, since one may add a component to the target
        // and reallocate components_.
        std::vector<std::function<void(const std::string&)>> handlers;
        for (const auto& c : target->components_)
            if (const auto* h = c->FindHostMethod(cb.method)) handlers.push_back(*h);
        if (handlers.empty()) {
            log().Error("Host callback " + cb.method + " dropped: \"" + cb.objectName + "\" has no such method");
            continue;
        }
        for (const auto& h : handlers) h(cb.text);
    }
}

void Scene::RunStarts() {
    std::vector<ComponentEntry> ready, waiting;
    for (const ComponentEntry& e : pendingStarts_) {
        GameObject* o = Resolve(e.object);
        if (!o) continue;
        if (o->activeInHierarchy()) ready.push_back(e);
        else waiting.push_back(e);
    }
    // Replaced before any Start runs, so components enabled by a Start queue for the next frame.
    pendingStarts_ = std::move(waiting);
    auto orderOf = [&](const ComponentEntry& e) {
        Component* c = Resolve(e.object)->FindComponentById(e.id);
        return c ? c->ExecutionOrder() : 0;
    };
    std::vector<std::pair<int, ComponentEntry>> sorted;
    for (const auto& e : ready) sorted.push_back({orderOf(e), e});
    // Lower order first, then lower id: ids 4, 9 and 2 with orders 0, -5 and 0 start as 9, 2, 4.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.id < b.second.id;
    });
    for (const auto& [order, e] : sorted) {
        GameObject* o = Resolve(e.object);
        Component* c = o ? o->FindComponentById(e.id) : nullptr;
        if (!c) continue;
        if (!o->activeInHierarchy()) {
            pendingStarts_.push_back(e);
            continue;
        }
        c->startQueued_ = false;
        if (c->started_) continue;
        c->started_ = true;
        c->Start();
    }
}

// The list holds the enabled components that may have an Update of their own, in creation order, so
// a frame costs nothing for hidden panels or for components without an Update.
void Scene::AddUpdater(Component& c) {
    if (c.noUpdate_ || c.inUpdaters_) return;
    c.inUpdaters_ = true;
    const ComponentEntry entry{c.object_->handle_, c.id_};
    // Ids rise with each attachment, so sorting by id keeps creation order: with 3, 7 and 9
    // listed, a re-enabled 5 goes between 3 and 7.
    updaters_.insert(std::upper_bound(updaters_.begin(), updaters_.end(), entry,
                                      [](const ComponentEntry& a, const ComponentEntry& b) { return a.id < b.id; }),
                     entry);
}

void Scene::RunUpdates() {
    // An Update may enable components and so insert into updaters_, which would break a loop over
    // the list itself.
    const std::vector<ComponentEntry> snapshot = updaters_;
    bool drop = false;
    for (const ComponentEntry& e : snapshot) {
        GameObject* o = Resolve(e.object);
        Component* c = o ? o->FindComponentById(e.id) : nullptr;
        if (!c || !c->enabledCalled_) {
            drop = true;
            continue;
        }
        if (!c->started_ || !o->activeInHierarchy()) continue;
        c->Update();
        // Components whose Update is the empty default leave the list after their first call.
        drop = drop || c->noUpdate_;
    }
    if (!drop) return;
    std::erase_if(updaters_, [&](const ComponentEntry& e) {
        GameObject* o = Resolve(e.object);
        Component* c = o ? o->FindComponentById(e.id) : nullptr;
        if (c && !c->noUpdate_ && c->enabledCalled_) return false;
        // Lets AddUpdater list the component again when it is next enabled. One that was disabled
        // and re-enabled before this point keeps its single entry.
        if (c) c->inUpdaters_ = false;
        return true;
    });
}

void Scene::FreeDestroyed() {
    if (destroyQueue_.empty()) return;
    // Moved out first, so a destructor that destroys more objects adds to the emptied queue and
    // not to the list being freed.
    std::vector<std::unique_ptr<GameObject>> dying = std::move(destroyQueue_);
    destroyQueue_.clear();
    dying.clear();
    std::erase_if(components_, [&](const ComponentEntry& e) { return !Resolve(e.object); });
    std::erase_if(updaters_, [&](const ComponentEntry& e) { return !Resolve(e.object); });
}

void Scene::Tick(double dt) {
    time_ += dt;
    deltaTime_ = static_cast<float>(dt);
    // Advanced before any step runs: a WaitForNextFrame begun in the Update of frame 5 stores 5,
    // and ResumeTimed needs a count above 5, so it resumes in frame 6.
    ++frameCount_;
    events_->ProcessInput();
    DispatchHostCallbacks();
    RunStarts();
    RunUpdates();
    coroutines_.ResumeTimed();
    tweens_.Update(time_);
    coroutines_.ResumeEndOfFrame();
    // Comes last, because the steps before it may still hold pointers to objects destroyed in this
    // frame.
    FreeDestroyed();
}

void Scene::Clear() {
    // Loops over a copy because Destroy removes each root from roots_. The staging object is not
    // in that list and needs its own call.
    for (ObjectHandle h : std::vector<ObjectHandle>(roots_)) Destroy(Resolve(h));
    Destroy(Resolve(staging_));
    staging_ = {};
    FreeDestroyed();
    pendingStarts_.clear();
    components_.clear();
    updaters_.clear();
}

}  // namespace engine
