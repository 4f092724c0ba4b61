#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/HostCallbackQueue.h"
#include "engine/scene/CoroutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Resources;
class KeyValueStore;
class NativeBridge;
class AudioDevice;
class EventSystem;
class Template;

// The services a scene's components reach through it. The scene does not own them.
struct SceneServices {
    Log* log = nullptr;
    Random* random = nullptr;
    Resources* resources = nullptr;
    KeyValueStore* store = nullptr;
    NativeBridge* bridge = nullptr;
    HostCallbackQueue* hostCallbacks = nullptr;
    AudioDevice* audio = nullptr;
};

// The scene: owns every scene object and runs frames.
//
// Frame order, fixed (Tick):
//   1. input events queued since the last frame (UI first, then the 3D board by camera ray);
//   2. host callbacks queued since the last frame;
//   3. first-frame hooks (Start), by execution order, then creation order;
//   4. per-frame updates;
//   5. timed sequences whose wait is over;
//   6. tweens (completions of tweens ending together run in start order);
//   7. end-of-frame waits, then the destroy queue: destroyed objects are freed here.
// Every pass walks a snapshot: objects, components, sequences and tweens made during a pass wait for
// the next pass.
//
// Destroy marks an object and its descendants at once (their handles read none from then on), takes
// them out of their parent's children, ends their timed sequences, kills their tweens and runs their
// components' OnDisable/OnDestroy, children first; the memory is freed at the end of the frame.
// Destroying twice does nothing.
class Scene {
public:
    explicit Scene(SceneServices services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    uint32_t id() const { return id_; }
    // The scene with this id, or null once it is gone.
    static Scene* FromId(uint32_t id);

    // --- services ---
    Log& log() const { return *services_.log; }
    Random& random() const { return *services_.random; }
    Resources& resources() const { return *services_.resources; }
    KeyValueStore& store() const { return *services_.store; }
    NativeBridge& bridge() const { return *services_.bridge; }
    AudioDevice* audio() const { return services_.audio; }
    HostCallbackQueue& hostCallbacks() const { return *services_.hostCallbacks; }
    TweenManager& tweens() { return tweens_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    EventSystem& events() { return *events_; }

    // Whether the game keeps running while the application is in the background (minimised, or
    // another app in front). The platform reads it; off by default, so play pauses.
    bool runInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool run) { runInBackground_ = run; }

    // --- time ---
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    long long frameCount() const { return frameCount_; }
    // Virtual screen in pixels (origin top left). The UI canvas is 1080 x 1920 reference units.
    glm::vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

    // --- objects ---
    // A new active object, under `parent` (null: a root), as its last child, at local identity. Made
    // under a destroyed parent, it is destroyed at once along with it.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a copy of the template. The copy is assembled off the scene and then put under `parent`
    // keeping its local transform, so its components' Awake run once the whole copy exists.
    GameObject* Instantiate(const Template& tmpl, GameObject* parent);
    // Same, as a root at a world position and rotation.
    GameObject* Instantiate(const Template& tmpl, glm::vec3 worldPosition, glm::quat worldRotation);
    void Destroy(GameObject* object);
    GameObject* Resolve(ObjectHandle handle) const;
    std::vector<GameObject*> Roots() const;
    // The first active object with this name (depth first over the roots), or, for a path "a/b/c",
    // the first active object whose name and ancestors' names end with it.
    GameObject* FindActive(std::string_view nameOrPath) const;
    // Every object, active or not, depth first over the roots.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    // Every object active in the hierarchy, depth first over the roots; hidden subtrees are skipped
    // whole, so walks that care only for what is shown do not pay for the hidden screens.
    void ForEachShown(const std::function<void(GameObject&)>& visit) const;
    int ObjectCount() const { return liveCount_; }

    // Runs one frame of `dt` seconds.
    void Tick(double dt);
    // Destroys every object and frees them (as quitting does).
    void Clear();

    // --- used by GameObject ---
    void OnComponentAttached(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnParentChanged(GameObject& object, bool wasActiveInHierarchy);

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
    };
    struct ComponentEntry {
        ObjectHandle object;
        uint64_t id;
    };
    ObjectHandle AllocateSlot();
    // The hidden parent templates are built under (see Instantiate).
    GameObject& StagingArea();
    // The object and its descendants whose own flags are on, depth first.
    std::vector<ObjectHandle> SelfActiveSubtree(GameObject& root) const;
    static std::vector<uint64_t> ComponentIds(const GameObject& object);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void ActivateComponent(Component& c);
    void AddUpdater(Component& c);
    void DispatchHostCallbacks();
    void RunStarts();
    void RunUpdates();
    void FreeDestroyed();
    void CollectSubtree(GameObject& root, std::vector<ObjectHandle>& out) const;

    uint32_t id_;
    SceneServices services_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectHandle> roots_;
    std::vector<ComponentEntry> components_;
    std::vector<ComponentEntry> updaters_;  // enabled components that may have an Update of their own
    std::vector<ComponentEntry> pendingStarts_;
    std::vector<std::unique_ptr<GameObject>> destroyQueue_;
    ObjectHandle staging_{};
    CoroutineScheduler coroutines_;
    TweenManager tweens_;
    std::unique_ptr<EventSystem> events_;
    double time_ = 0;
    float deltaTime_ = 0;
    long long frameCount_ = 0;
    uint64_t nextComponentId_ = 1;
    int liveCount_ = 0;
    glm::vec2 screenSize_{1080, 1920};
    bool runInBackground_ = false;

    friend class GameObject;
};

}  // namespace engine
